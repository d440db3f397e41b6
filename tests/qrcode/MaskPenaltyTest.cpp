/*
 * Checks the penalty score that ranks QR masks, and the choice of mask made from it. Small
 * hand-made grids pin down each of the four rules (runs, blocks, finder-like sequences, dark
 * balance), then random grids compare the same functions with a slow reference written here. Two
 * tests build whole symbols: each mask is built and scored on its own, and the selection must
 * agree with those scores and leave the winning build in the work matrix. The random tests use
 * fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestGrid.h"
#include "qrcode/MaskPenalty.h"
#include "qrcode/MatrixUtil.h"

namespace {

TByteMatrix Uniform(int Side, int Value) {
  TByteMatrix M(Side, Side);
  M.Clear(static_cast<std::uint8_t>(Value));
  return M;
}

}  // namespace

TEST(MaskPenalty, UniformMatrices) {
  for (int Value : {0, 1}) {
    SCOPED_TRACE(Value ? "all dark" : "all light");
    const TByteMatrix M = Uniform(21, Value);
    EXPECT_EQ(RunPenalty(M), 798);  // 42 lines x (3 + 16)
    // A 21 x 21 grid holds 20 x 20 overlapping 2 x 2 blocks at 3 points each. With the 798 for
    // runs and the 100 for balance, that makes the total of 2098 below.
    EXPECT_EQ(BlockPenalty(M), 1200);
    EXPECT_EQ(FinderLikePenalty(M), 0);
    EXPECT_EQ(BalancePenalty(M), 100);
    EXPECT_EQ(MaskPenalty(M), 2098);
  }
}

TEST(MaskPenalty, RunRule) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Rows;
    int Expected;
  };
  // The last case joins three dark cells at the end of one row to three at the start of the next.
  // Counted as one run of six they would score 4, so the expected 0 shows that a run ends with its
  // row.
  const TCase Cases[] = {
      {"four equal cells score nothing", {"10000101"}, 0},
      {"five score three", {"1000001"}, 3},
      {"seven score five", {"100000001"}, 5},
      {"dark runs count too", {"0111110"}, 3},
      {"runs do not continue across rows", {"0101000111", "1110101010"}, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    // The flag picks the direction: true scores along rows, false down columns.
    EXPECT_EQ(LineRunPenalty(MatrixFrom(C.Rows), true), C.Expected);
  }
  // Columns are lines too: a 1 x 5 column of light cells.
  EXPECT_EQ(LineRunPenalty(MatrixFrom({"0", "0", "0", "0", "0"}), false), 3);
}

TEST(MaskPenalty, BlockRule) {
  // The two blocks that score are the light one in columns 0-1 and the dark one in columns 2-3;
  // the one between them mixes both.
  EXPECT_EQ(BlockPenalty(MatrixFrom({"0011", "0011"})), 6);
  EXPECT_EQ(BlockPenalty(MatrixFrom({"0101", "1010"})), 0);
  EXPECT_EQ(BlockPenalty(MatrixFrom({"000", "000", "000"})), 12);  // overlapping blocks each count
}

TEST(MaskPenalty, FinderLikeRule) {
  struct TCase {
    const char* Why;
    std::string Row;
    int Expected;
  };
  // 1011101 scores only with four light cells directly before or after it. In the fourth case a
  // dark cell follows the sequence at once, and in the last there are no cells beside it at all.
  const TCase Cases[] = {
      {"light before", "00001011101", 40},
      {"light after", "10111010000", 40},
      {"light on both sides counts once", "000010111010000", 40},
      {"no light run on either side", "10111011000", 0},
      {"outside the matrix is not light", "1011101", 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    EXPECT_EQ(FinderLikePenalty(MatrixFrom({C.Row})), C.Expected);
    // The same sequence down a column scores the same.
    std::vector<std::string> Column;
    // Turns the row into a grid one cell wide, where seven cells fit only downwards, so the score
    // must come from the column scan.
    for (char Cell : C.Row) Column.push_back(std::string(1, Cell));
    EXPECT_EQ(FinderLikePenalty(MatrixFrom(Column)), C.Expected);
  }
}

TEST(MaskPenalty, BalanceRule) {
  struct TCase {
    const char* Why;
    int Side;
    int Dark;
    int Expected;
  };
  // Each full 5 % away from an even split costs 10 points, and a part of a step costs nothing: 198
  // of 441 is 44.9 %, one step, while 220 of 441 is 49.9 %, none.
  const TCase Cases[] = {
      {"220 of 441 is balanced", 21, 220, 0},
      {"198 of 441 is one step off", 21, 198, 10},
      {"exactly 45 %", 10, 45, 10},
      {"exactly 55 %", 10, 55, 10},
      {"none dark", 10, 0, 100},
      {"all dark", 10, 100, 100},
  };
  for (const TCase& C : Cases) {
    TByteMatrix M(C.Side, C.Side);
    for (int I = 0; I < C.Dark; ++I) M.SetBoolean(I % C.Side, I / C.Side, true);
    EXPECT_EQ(BalancePenalty(M), C.Expected) << C.Why;
  }
}

TEST(MaskPenalty, SelectionPrefersLowestPenaltyThenLowestMask) {
  // The chosen mask's build scores no more than any other mask's build.
  TBitArray Bits;
  // 26 bytes are the 208 data cells of version 1. The values are arbitrary but fixed, and the &
  // 0xFF keeps them to a byte: at I = 7, 270 becomes 14.
  for (int I = 0; I < 26; ++I) Bits.AppendBits((I * 37 + 11) & 0xFF, 8);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(ecoM);
  TByteMatrix Work(21, 21);
  const int Chosen = SelectMaskPattern(Bits, Level, 1, Work);
  // Chosen indexes Penalties below, so the test has to stop here if it is out of range.
  ASSERT_GE(Chosen, 0);
  ASSERT_LE(Chosen, 7);
  int Penalties[8];
  for (int Mask = 0; Mask < 8; ++Mask) {
    TByteMatrix M(21, 21);
    TMatrixUtil().BuildMatrix(Bits, Level, 1, Mask, M);
    Penalties[Mask] = MaskPenalty(M);
  }
  // Lower masks must score strictly more, while higher ones may tie. If masks 2 and 5 shared the
  // lowest score, only 2 would pass.
  for (int Mask = 0; Mask < 8; ++Mask) {
    if (Mask < Chosen) {
      EXPECT_GT(Penalties[Mask], Penalties[Chosen]) << Mask;
    }
    if (Mask > Chosen) {
      EXPECT_GE(Penalties[Mask], Penalties[Chosen]) << Mask;
    }
  }
  // The work area is left holding the chosen mask's build.
  TByteMatrix Built(21, 21);
  TMatrixUtil().BuildMatrix(Bits, Level, 1, Chosen, Built);
  EXPECT_EQ(Work.GetArray(), Built.GetArray());
}

namespace {

// The four rules cell by cell, straight from their definitions, to check
// the word-wise implementation against.
int ReferencePenalty(const TByteMatrix& M, int Rule) {
  const int W = M.Width(), H = M.Height();
  auto Cell = [&](int X, int Y) { return M.Get(X, Y); };
  int P = 0;
  if (Rule == 1) {
    // Pass 0 walks the rows, pass 1 the columns; only the roles of L and C change.
    for (int Pass = 0; Pass < 2; ++Pass) {
      const int Lines = Pass ? W : H, Cells = Pass ? H : W;
      for (int L = 0; L < Lines; ++L) {
        int Run = 1;
        for (int C = 1; C < Cells; ++C) {
          const bool Same = Pass ? Cell(L, C) == Cell(L, C - 1) : Cell(C, L) == Cell(C - 1, L);
          Run = Same ? Run + 1 : 1;
          // The fifth equal cell brings 3 points and each one after it 1 more, so a run of seven
          // gives 3 + 1 + 1 = 5.
          if (Run == 5) P += 3;
          if (Run > 5) P += 1;
        }
      }
    }
  } else if (Rule == 2) {
    for (int Y = 0; Y + 1 < H; ++Y)
      for (int X = 0; X + 1 < W; ++X)
        if (Cell(X, Y) == Cell(X + 1, Y) && Cell(X, Y) == Cell(X, Y + 1) && Cell(X, Y) == Cell(X + 1, Y + 1)) P += 3;
  } else if (Rule == 3) {
    const int Finder[7] = {1, 0, 1, 1, 1, 0, 1};
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        for (int Across = 0; Across < 2; ++Across) {
          auto At = [&](int K) { return Across ? Cell(X + K, Y) : Cell(X, Y + K); };
          const int Length = Across ? W : H, Start = Across ? X : Y;
          // Skips starts where seven cells do not fit, before At can read past the edge.
          if (Start + 6 >= Length) continue;
          bool Match = true;
          for (int K = 0; K < 7; ++K) Match = Match && At(K) == Finder[K];
          if (!Match) continue;
          // Both flags start from whether four cells exist on that side. When they do not, the &&
          // below stops before At is called, so no cell outside the matrix is read and a missing
          // margin does not count as light.
          bool After = Start + 10 < Length, Before = Start - 4 >= 0;
          for (int K = 1; K <= 4; ++K) {
            After = After && At(6 + K) == 0;
            Before = Before && At(-K) == 0;
          }
          // One score for the sequence, even with light cells on both sides.
          if (After || Before) P += 40;
        }
  } else {
    int Dark = 0;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) Dark += Cell(X, Y) == 1;
    // The order of the integer operations matters: the inner division drops the part step before
    // the last multiplication by 10. For 45 dark cells of 100, 10 * 10 / 100 is 1 step, so 10
    // points.
    P = 10 * (10 * std::abs(2 * Dark - W * H) / (W * H));
  }
  return P;
}

int ReferenceTotal(const TByteMatrix& M) {
  return ReferencePenalty(M, 1) + ReferencePenalty(M, 2) + ReferencePenalty(M, 3) + ReferencePenalty(M, 4);
}

}  // namespace

TEST(MaskPenalty, WordWiseRulesMatchCellByCell) {
  const unsigned Seed = 1215;
  std::mt19937 Random(Seed);
  // Sides around the word boundaries of 64 and 128 cells.
  const int Sides[][2] = {{5, 5}, {21, 21}, {63, 64}, {64, 65}, {65, 63}, {127, 129}, {128, 128}, {177, 177}, {177, 7}};
  for (const auto& Side : Sides) {
    for (int Density : {2, 5, 50}) {  // sparse, finder-rich and near-uniform grids
      TByteMatrix M(Side[0], Side[1]);
      // A cell is dark with a chance of one in Density: half the cells at 2, one in fifty at 50.
      for (int Y = 0; Y < Side[1]; ++Y)
        for (int X = 0; X < Side[0]; ++X) M.SetBoolean(X, Y, Random() % static_cast<unsigned>(Density) == 0);
      SCOPED_TRACE("seed " + std::to_string(Seed) + ", " + std::to_string(Side[0]) + " x " + std::to_string(Side[1]) +
                   ", density " + std::to_string(Density));
      EXPECT_EQ(RunPenalty(M), ReferencePenalty(M, 1));
      EXPECT_EQ(BlockPenalty(M), ReferencePenalty(M, 2));
      EXPECT_EQ(FinderLikePenalty(M), ReferencePenalty(M, 3));
      EXPECT_EQ(BalancePenalty(M), ReferencePenalty(M, 4));
    }
  }
}

TEST(MaskPenalty, AllMasksAtOnceMatchEightBuilds) {
  const unsigned Seed = 4096;
  std::mt19937 Random(Seed);
  for (int Version : {1, 2, 7, 11, 12, 27, 28, 40}) {
    for (TErrorCorrectionOrdinal Ordinal : {ecoL, ecoH}) {
      SCOPED_TRACE("seed " + std::to_string(Seed) + ", version " + std::to_string(Version));
      TErrorCorrectionLevel Level;
      Level.SetOrdinal(Ordinal);
      const int N = 17 + 4 * Version;
      TBitArray Bits;
      const int Total = TVersion::GetVersionForNumber(Version)->GetTotalCodewords();
      // Fills the version's codewords completely, so random data reaches the whole data area.
      for (int I = 0; I < Total; ++I) Bits.AppendBits(static_cast<int>(Random() % 256), 8);
      TByteMatrix Work(N, N);
      const auto Penalties = MaskPenalties(Bits, Level, Version, Work);
      int Lowest = 0;
      for (int Mask = 0; Mask < 8; ++Mask) {
        TByteMatrix Built(N, N);
        TMatrixUtil().BuildMatrix(Bits, Level, Version, Mask, Built);
        EXPECT_EQ(Penalties[static_cast<std::size_t>(Mask)], ReferenceTotal(Built)) << "mask " << Mask;
        // The strict comparison keeps the lower mask number on a tie, the same rule
        // SelectMaskPattern has to follow.
        if (Penalties[static_cast<std::size_t>(Mask)] < Penalties[static_cast<std::size_t>(Lowest)]) Lowest = Mask;
      }
      TByteMatrix Chosen(N, N);
      TMatrixUtil().BuildMatrix(Bits, Level, Version, Lowest, Chosen);
      EXPECT_EQ(Work.GetArray(), Chosen.GetArray());
      // Work still holds a finished build here, so the selection must not depend on being handed
      // an empty matrix.
      EXPECT_EQ(SelectMaskPattern(Bits, Level, Version, Work), Lowest);
    }
  }
}

// The rules compare byte values: empty cells (-1) match only other empty
// cells, and neither they nor anything but 0 counts as light.
TEST(MaskPenalty, CellsOtherThanLightAndDark) {
  // Light and empty cells alternate, so no two neighbours are equal and neither runs nor blocks
  // score. Only the balance rule is left, which gives the total of 100 at the end.
  std::vector<std::string> Checkerboard(21, std::string(21, '0'));
  for (std::size_t Y = 0; Y < 21; ++Y)
    for (std::size_t X = 0; X < 21; ++X) Checkerboard[Y][X] = (X + Y) % 2 ? ' ' : '0';
  const TByteMatrix Board = MatrixFrom(Checkerboard);
  EXPECT_EQ(RunPenalty(Board), 0);
  EXPECT_EQ(BlockPenalty(Board), 0);
  EXPECT_EQ(BalancePenalty(Board), 100) << "no dark cell at all";
  EXPECT_EQ(FinderLikePenalty(MatrixFrom({"    1011101"})), 0) << "empty cells are not light";
  EXPECT_EQ(FinderLikePenalty(MatrixFrom({"00001011101"})), 40);
  EXPECT_EQ(RunPenalty(MatrixFrom({"     0"})), 3) << "five empty cells are a run";
  // Only the left block, four empty cells, is uniform; the right one mixes empty and dark.
  EXPECT_EQ(BlockPenalty(MatrixFrom({"  1", "  1"})), 3);
  EXPECT_EQ(MaskPenalty(Board), 100);
}
