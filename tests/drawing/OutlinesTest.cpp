#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "drawing/Outlines.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

using TGrid = std::vector<std::string>;  // 'X' dark, '.' light

std::vector<TOutline> Outlines(const TGrid& Grid) {
  return DarkOutlines(static_cast<std::int32_t>(Grid.size()), static_cast<std::int32_t>(Grid[0].size()),
                      [&](std::int32_t R, std::int32_t C) {
                        return Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] == 'X';
                      });
}

// The loops filled by the even-odd rule, drawn back onto the grid (a ray
// from each module's centre to the right: inside when it crosses an odd
// number of vertical edges); and each loop's own shape: axis-parallel edges that turn at
// every corner, turning the way its hole flag says.
::testing::AssertionResult FillsExactly(const TGrid& Grid, const std::vector<TOutline>& Loops) {
  // Each vertical edge at column X flips the modules left of X on the rows
  // it spans: flips kept as differences along each row.
  const std::size_t Rows = Grid.size(), Columns = Grid[0].size();
  std::vector<std::vector<char>> Flips(Rows, std::vector<char>(Columns + 1, 0));
  for (const TOutline& Loop : Loops)
    for (std::size_t I = 0; I < Loop.Corners.size(); ++I) {
      const TOutlineCorner A = Loop.Corners[I], B = Loop.Corners[(I + 1) % Loop.Corners.size()];
      if (A.Column != B.Column) continue;
      if (A.Column < 0 || A.Column > static_cast<std::int32_t>(Columns))
        return ::testing::AssertionFailure() << "a corner outside the grid";
      for (std::int32_t R = std::min(A.Row, B.Row); R < std::max(A.Row, B.Row); ++R) {
        if (R < 0 || R >= static_cast<std::int32_t>(Rows))
          return ::testing::AssertionFailure() << "a corner outside the grid";
        Flips[static_cast<std::size_t>(R)][0] ^= 1;
        Flips[static_cast<std::size_t>(R)][static_cast<std::size_t>(A.Column)] ^= 1;
      }
    }
  TGrid Filled(Rows, std::string(Columns, '.'));
  for (std::size_t R = 0; R < Rows; ++R) {
    char Inside = 0;
    for (std::size_t C = 0; C < Columns; ++C) {
      Inside ^= Flips[R][C];
      if (Inside) Filled[R][C] = 'X';
    }
  }
  if (Filled != Grid) {
    std::string Shown;
    for (const std::string& Row : Filled) Shown += Row + "\n";
    return ::testing::AssertionFailure() << "filled:\n" << Shown;
  }
  for (const TOutline& Loop : Loops) {
    const std::size_t N = Loop.Corners.size();
    if (N < 4 || N % 2) return ::testing::AssertionFailure() << "a loop of " << N << " corners";
    std::int64_t TwiceArea = 0;  // as drawn, y = -Row
    for (std::size_t I = 0; I < N; ++I) {
      const TOutlineCorner A = Loop.Corners[I], B = Loop.Corners[(I + 1) % N], C = Loop.Corners[(I + 2) % N];
      if ((A.Column == B.Column) == (A.Row == B.Row))
        return ::testing::AssertionFailure() << "an edge not axis-parallel";
      if ((A.Column == B.Column) == (B.Column == C.Column))
        return ::testing::AssertionFailure() << "a corner that does not turn";
      TwiceArea += static_cast<std::int64_t>(A.Column) * -B.Row - static_cast<std::int64_t>(B.Column) * -A.Row;
    }
    if ((TwiceArea < 0) != Loop.Hole) return ::testing::AssertionFailure() << "a loop turning against its hole flag";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Outlines, ShapesWithHolesAndCornerContacts) {
  struct TCase {
    const char* What;
    TGrid Grid;
    std::size_t Loops, Holes;
  };
  const TCase Cases[] = {
      {"one module", {"X"}, 1, 0},
      {"touching at a corner, falling", {"X.", ".X"}, 2, 0},
      {"touching at a corner, rising", {".X", "X."}, 2, 0},
      {"a ring", {"XXX", "X.X", "XXX"}, 2, 1},
      {"an island in a hole", {"XXXXX", "X...X", "X.X.X", "X...X", "XXXXX"}, 3, 1},
      // Dark modules touching at a corner stay apart, so light ones there
      // meet: one hole, its boundary passing the corner twice.
      {"two light modules touching at a corner", {"XXXX", "X.XX", "XX.X", "XXXX"}, 2, 1},
      {"a checkerboard", {"X.X.", ".X.X", "X.X.", ".X.X"}, 8, 0},
      {"nothing dark", {"...", "..."}, 0, 0},
      {"all dark", {"XXX", "XXX"}, 1, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::vector<TOutline> Loops = Outlines(C.Grid);
    EXPECT_TRUE(FillsExactly(C.Grid, Loops));
    EXPECT_EQ(Loops.size(), C.Loops);
    std::size_t Holes = 0;
    for (const TOutline& Loop : Loops) Holes += Loop.Hole;
    EXPECT_EQ(Holes, C.Holes);
  }
}

TEST(Outlines, EveryVersionAndRandomGrids) {
  for (std::int32_t Version = 1; Version <= 40; ++Version) {
    SCOPED_TRACE(Version);
    const TForcedVersionScope Forced(Version);
    TQRCodeSymbol Symbol;
    Symbol.SetErrorCorrectionOrdinal(static_cast<TErrorCorrectionOrdinal>(Version % 4));
    Symbol.SetData(u"outline " + std::u16string(static_cast<std::size_t>(Version), u'7'));
    TGrid Grid(static_cast<std::size_t>(Symbol.Rows()), std::string(static_cast<std::size_t>(Symbol.Columns()), '.'));
    for (std::int32_t R = 0; R < Symbol.Rows(); ++R)
      for (std::int32_t C = 0; C < Symbol.Columns(); ++C)
        if (Symbol.IsBlack(R, C)) Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] = 'X';
    ASSERT_TRUE(FillsExactly(Grid, Outlines(Grid)));
  }
  constexpr unsigned Seed = 20261215;
  std::mt19937 Random(Seed);
  for (int Trial = 0; Trial < 200; ++Trial) {
    TGrid Grid(1 + Random() % 12, std::string(1 + Random() % 12, '.'));
    for (std::string& Row : Grid)
      for (char& Cell : Row) Cell = Random() % 2 ? 'X' : '.';
    ASSERT_TRUE(FillsExactly(Grid, Outlines(Grid))) << "seed " << Seed << ", trial " << Trial;
  }
}
