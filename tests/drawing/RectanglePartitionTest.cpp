/*
 * Checks that PartitionIntoRectangles covers the dark cells of a grid exactly and with as few
 * rectangles as possible. Each test draws a grid of strings, turns it into rectangles through
 * Partition and hands both to CoversExactly, which proves the cover but not that it is minimal.
 * For small grids BruteForceMinimum supplies the true minimum independently. Symbol grids are far
 * too large for that search, so they get a looser bound on the count and a check of the order in
 * which the rectangles come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "drawing/RectanglePartition.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

using TGrid = std::vector<std::string>;  // 'X' dark, '.' light

// Grid needs at least one row, and rows as long as the first, because the width is taken from
// Grid[0]. A grid with nothing dark is therefore still written out in '.' cells.
std::vector<TModuleRectangle> Partition(const TGrid& Grid) {
  return PartitionIntoRectangles(static_cast<std::int32_t>(Grid.size()), static_cast<std::int32_t>(Grid[0].size()),
                                 [&](std::int32_t R, std::int32_t C) {
                                   return Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] == 'X';
                                 });
}

// Every dark cell covered exactly once, nothing else covered.
::testing::AssertionResult CoversExactly(const TGrid& Grid, const std::vector<TModuleRectangle>& Rectangles) {
  // Counts are kept as digit characters, so an untouched cell reads '0' and a cell under two
  // rectangles reads '2', which matches neither expected value.
  std::vector<std::string> Count(Grid.size(), std::string(Grid[0].size(), '0'));
  for (const TModuleRectangle& Rect : Rectangles) {
    // An empty rectangle would pass through the loops below without touching a cell, yet still add
    // to the number of rectangles that the tests compare.
    if (Rect.Rows < 1 || Rect.Columns < 1) return ::testing::AssertionFailure() << "an empty rectangle";
    for (std::int32_t R = Rect.Row; R < Rect.Row + Rect.Rows; ++R)
      for (std::int32_t C = Rect.Column; C < Rect.Column + Rect.Columns; ++C) {
        // The bounds are tested on the signed values, before the casts: a negative index cast to
        // std::size_t would become a huge one.
        if (R < 0 || C < 0 || R >= static_cast<std::int32_t>(Grid.size()) ||
            C >= static_cast<std::int32_t>(Grid[0].size()))
          return ::testing::AssertionFailure() << "outside the grid";
        ++Count[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)];
      }
  }
  for (std::size_t R = 0; R < Grid.size(); ++R)
    for (std::size_t C = 0; C < Grid[R].size(); ++C) {
      const char Expected = Grid[R][C] == 'X' ? '1' : '0';
      if (Count[R][C] != Expected)
        return ::testing::AssertionFailure() << "cell " << R << "," << C << " covered " << Count[R][C] << " times";
    }
  return ::testing::AssertionSuccess();
}

// The minimum by exhaustive search: the first uncovered dark cell in reading
// order is the top-left corner of its rectangle in every partition.
int BruteForceMinimum(TGrid Grid, int Best = 1 << 20, int Used = 0) {
  // Best is the bound carried down the search: a branch that already uses as many rectangles
  // cannot improve it, so it is cut off and returns Best unchanged.
  if (Used >= Best) return Best;
  std::size_t R0 = 0, C0 = 0;
  bool Found = false;
  for (std::size_t R = 0; R < Grid.size() && !Found; ++R)
    for (std::size_t C = 0; C < Grid[R].size() && !Found; ++C)
      if (Grid[R][C] == 'X') R0 = R, C0 = C, Found = true;
  if (!Found) return Used;
  // The rectangle grows downwards only while the cells of its first column are dark; a light one
  // there rules out all greater heights too.
  for (std::size_t Rows = 1; R0 + Rows <= Grid.size() && Grid[R0 + Rows - 1][C0] == 'X'; ++Rows) {
    for (std::size_t Columns = 1; C0 + Columns <= Grid[0].size(); ++Columns) {
      bool All = true;
      // Only the newly added column is tested, since narrower widths passed on earlier turns of
      // this loop. For the same reason one light cell ends the loop: wider rectangles would
      // contain it as well.
      for (std::size_t R = R0; R < R0 + Rows && All; ++R) All = Grid[R][C0 + Columns - 1] == 'X';
      if (!All) break;
      // Each candidate works on its own copy, so the next one starts from the uncovered grid. The
      // mark 'c' is not 'X', so later rectangles cannot use these cells again. In the L of the
      // table, taking the left column whole (3 x 1) leaves two cells in the bottom row, which one
      // more rectangle covers: 2.
      TGrid Rest = Grid;
      for (std::size_t R = R0; R < R0 + Rows; ++R)
        for (std::size_t C = C0; C < C0 + Columns; ++C) Rest[R][C] = 'c';
      Best = std::min(Best, BruteForceMinimum(Rest, Best, Used + 1));
    }
  }
  return Best;
}

}  // namespace

TEST(RectanglePartition, ShapesWithAKnownMinimum) {
  struct TCase {
    const char* Why;
    TGrid Grid;
    std::size_t Minimum;
  };
  // The minimum can be counted by hand: the plus takes its middle row and two single cells, 3; the
  // finder pattern takes 4 for the ring and 1 for the 3 x 3 core, 5.
  const TCase Cases[] = {
      {"one module", {"X"}, 1},
      {"a full square", {"XXX", "XXX", "XXX"}, 1},
      {"an L", {"X..", "X..", "XXX"}, 2},
      {"a plus", {".X.", "XXX", ".X."}, 3},
      {"a ring: one hole", {"XXX", "X.X", "XXX"}, 4},
      {"a staircase", {"X...", "XX..", "XXX.", "XXXX"}, 4},
      {"a checkerboard: nothing joins", {"X.X", ".X.", "X.X"}, 5},
      {"two notches facing: one chord cuts both", {"XX.XX", "XXXXX", "XX.XX"}, 3},
      {"a finder pattern", {"XXXXXXX", "X.....X", "X.XXX.X", "X.XXX.X", "X.XXX.X", "X.....X", "XXXXXXX"}, 5},
      {"nothing dark", {"...", "..."}, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const std::vector<TModuleRectangle> Rectangles = Partition(C.Grid);
    EXPECT_TRUE(CoversExactly(C.Grid, Rectangles));
    EXPECT_EQ(Rectangles.size(), C.Minimum);
    // Checks the hand-written number against the search, so a mistake in the table shows up as
    // such and not as a fault of the partition.
    EXPECT_EQ(static_cast<int>(C.Minimum), BruteForceMinimum(C.Grid)) << "the table itself";
  }
}

TEST(RectanglePartition, RandomGridsMatchTheExhaustiveMinimum) {
  const unsigned Seed = 20261215;
  std::mt19937 Random(Seed);
  for (int Round = 0; Round < 400; ++Round) {
    // Sides run from 2 to 6, which keeps the exhaustive search affordable over 400 rounds; the
    // dark share below runs from 35 to 84 percent.
    const std::size_t Rows = 2 + Random() % 5, Columns = 2 + Random() % 5;
    const auto Density = 35 + Random() % 50;
    TGrid Grid(Rows, std::string(Columns, '.'));
    for (auto& Row : Grid)
      for (char& Cell : Row) Cell = Random() % 100 < Density ? 'X' : '.';
    std::string Shown;
    for (const auto& Row : Grid) Shown += Row + "\n";
    SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(Round) + ":\n" + Shown);
    const std::vector<TModuleRectangle> Rectangles = Partition(Grid);
    ASSERT_TRUE(CoversExactly(Grid, Rectangles));
    ASSERT_EQ(static_cast<int>(Rectangles.size()), BruteForceMinimum(Grid));
  }
}

TEST(RectanglePartition, SymbolsOfEveryVersion) {
  for (std::int32_t Version = 1; Version <= 40; Version += 3) {
    SCOPED_TRACE(Version);
    // Named so that it lives to the end of the iteration; an unnamed temporary would be destroyed
    // at the end of this statement, before the symbol is made.
    const TForcedVersionScope Forced(Version);
    TQRCodeSymbol Symbol;
    Symbol.SetData(u"QR-42");
    Symbol.SetErrorCorrectionOrdinal(ecoM);
    TGrid Grid(static_cast<std::size_t>(Symbol.Rows()), std::string(static_cast<std::size_t>(Symbol.Columns()), '.'));
    std::size_t Dark = 0;
    for (std::int32_t R = 0; R < Symbol.Rows(); ++R)
      for (std::int32_t C = 0; C < Symbol.Columns(); ++C)
        if (Symbol.GetIsBlack(R, C)) {
          Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] = 'X';
          ++Dark;
        }
    const std::vector<TModuleRectangle> Rectangles = Partition(Grid);
    EXPECT_TRUE(CoversExactly(Grid, Rectangles));
    // Multiplied rather than halved, so integer division loses nothing: with 201 dark modules, 100
    // rectangles pass and 101 fail.
    EXPECT_LT(Rectangles.size() * 2, Dark) << "at least halves the squares";
    // Sorted by column, then row, of the top-left module.
    EXPECT_TRUE(std::is_sorted(Rectangles.begin(), Rectangles.end(), [](const auto& A, const auto& B) {
      return A.Column != B.Column ? A.Column < B.Column : A.Row < B.Row;
    }));
  }
}
