#include <gtest/gtest.h>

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
    EXPECT_EQ(BlockPenalty(M), 1200);
    EXPECT_EQ(FinderLikePenalty(M), 0);
    EXPECT_EQ(BalancePenalty(M), 100);
    EXPECT_EQ(MaskPenalty(M), 2098);
  }
}

TEST(MaskPenalty, RunRule) {
  struct TCase { const char* Why; std::vector<std::string> Rows; int Expected; };
  const TCase Cases[] = {
      {"four equal cells score nothing", {"10000101"}, 0},
      {"five score three", {"1000001"}, 3},
      {"seven score five", {"100000001"}, 5},
      {"dark runs count too", {"0111110"}, 3},
      {"runs do not continue across rows", {"0101000111", "1110101010"}, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    EXPECT_EQ(LineRunPenalty(MatrixFrom(C.Rows), true), C.Expected);
  }
  // Columns are lines too: a 1 x 5 column of light cells.
  EXPECT_EQ(LineRunPenalty(MatrixFrom({"0", "0", "0", "0", "0"}), false), 3);
}

TEST(MaskPenalty, BlockRule) {
  EXPECT_EQ(BlockPenalty(MatrixFrom({"0011", "0011"})), 6);
  EXPECT_EQ(BlockPenalty(MatrixFrom({"0101", "1010"})), 0);
  EXPECT_EQ(BlockPenalty(MatrixFrom({"000", "000", "000"})), 12);  // overlapping blocks each count
}

TEST(MaskPenalty, FinderLikeRule) {
  struct TCase { const char* Why; std::string Row; int Expected; };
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
    for (char Cell : C.Row) Column.push_back(std::string(1, Cell));
    EXPECT_EQ(FinderLikePenalty(MatrixFrom(Column)), C.Expected);
  }
}

TEST(MaskPenalty, BalanceRule) {
  struct TCase { const char* Why; int Side; int Dark; int Expected; };
  const TCase Cases[] = {
      {"220 of 441 is balanced", 21, 220, 0}, {"198 of 441 is one step off", 21, 198, 10},
      {"exactly 45 %", 10, 45, 10},           {"exactly 55 %", 10, 55, 10},
      {"none dark", 10, 0, 100},              {"all dark", 10, 100, 100},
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
  for (int I = 0; I < 26; ++I) Bits.AppendBits((I * 37 + 11) & 0xFF, 8);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(ecoM);
  TByteMatrix Work(21, 21);
  const int Chosen = SelectMaskPattern(Bits, Level, 1, Work);
  ASSERT_GE(Chosen, 0);
  ASSERT_LE(Chosen, 7);
  int Penalties[8];
  for (int Mask = 0; Mask < 8; ++Mask) {
    TByteMatrix M(21, 21);
    TMatrixUtil().BuildMatrix(Bits, Level, 1, Mask, M);
    Penalties[Mask] = MaskPenalty(M);
  }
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
