/*
 * Checks how TMatrixUtil draws a symbol: function patterns, format and version words, the path of
 * the data bits, and the masks. Most tests go through Build, which makes a matrix of the version's
 * size, runs BuildMatrix on it and hands back the grid with the builder's error flag; the word and
 * mask functions are called directly. Cells are read as Get(X, Y), column first, and expected
 * positions are spelled out so that swapped axes or a reversed bit order show up.
 */
#include <gtest/gtest.h>

#include "TestGrid.h"
#include "qrcode/MatrixUtil.h"

namespace {

TErrorCorrectionLevel LevelOf(TErrorCorrectionOrdinal Ordinal) {
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Ordinal);
  return Level;
}

// The first character becomes the first bit appended; anything but '1' counts as 0.
TBitArray BitsFrom(const std::string& Text) {
  TBitArray Bits;
  for (char C : Text) Bits.AppendBit(C == '1');
  return Bits;
}

// Builds version Version with NumBits data bits (all zero unless given).
struct TBuild {
  TByteMatrix Matrix;
  bool Error;
};
TBuild Build(int Version, const TBitArray& Bits, int Mask, TErrorCorrectionOrdinal Level = ecoL) {
  // The side grows by 4 cells a version: 21 for version 1, 45 for version 7, 177 for version 40.
  const int N = 17 + 4 * Version;
  TByteMatrix Matrix(N, N);
  // A new builder for each build, so the flag returned tells of this build alone.
  TMatrixUtil Builder;
  Builder.BuildMatrix(Bits, LevelOf(Level), Version, Mask, Matrix);
  return {Matrix, Builder.MatrixUtilError()};
}

}  // namespace

TEST(MatrixUtil, EveryCellFilledForEveryVersionAndMask) {
  for (int Version = 1; Version <= 40; ++Version) {
    for (int Mask = 0; Mask < 8; ++Mask) {
      // No data bits are given, so the whole data area has to be filled by padding.
      const TBuild B = Build(Version, TBitArray(), Mask);
      int Empty = 0;
      for (const auto Row : B.Matrix.GetArray())
        for (std::uint8_t Cell : Row) Empty += (Cell == EmptyByte);
      ASSERT_EQ(Empty, 0) << "version " << Version << " mask " << Mask;
      ASSERT_FALSE(B.Error) << "version " << Version << " mask " << Mask;
    }
  }
}

TEST(MatrixUtil, Version1FunctionPatternsAndCapacity) {
  const TBuild B = Build(1, TBitArray(208), 0);
  EXPECT_FALSE(B.Error);
  EXPECT_EQ(B.Matrix.Get(8, 13), CellDark);  // dark module
  // Cells 8 to 12 are the part of the timing lines between the finder patterns; even positions are
  // dark, as (8 + 1) % 2 = 1.
  for (int I = 8; I <= 12; ++I) {
    EXPECT_EQ(B.Matrix.Get(I, 6), (I + 1) % 2) << "horizontal timing " << I;
    EXPECT_EQ(B.Matrix.Get(6, I), (I + 1) % 2) << "vertical timing " << I;
  }
  EXPECT_FALSE(Build(1, TBitArray(200), 0).Error) << "remainder cells take masked zeros";
  EXPECT_TRUE(Build(1, TBitArray(209), 0).Error) << "one bit more than the 208 cells";
}

TEST(MatrixUtil, AlignmentPatterns) {
  const TBuild Two = Build(2, TBitArray(), 0);
  // The pattern is centred on (18, 18), so its top-left corner is at (16, 16).
  const char* const Pattern[5] = {"11111", "10001", "10101", "10001", "11111"};
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 5; ++X) EXPECT_EQ(Two.Matrix.Get(16 + X, 16 + Y), Pattern[Y][X] - '0');

  // Version 7: six patterns, the ones on row 6 and column 6 included.
  const TBuild Seven = Build(7, TBitArray(), 0);
  for (auto [X, Y] : {std::pair{22, 6}, {6, 22}, {22, 22}, {38, 22}, {22, 38}, {38, 38}}) {
    EXPECT_EQ(Seven.Matrix.Get(X, Y), CellDark) << X << "," << Y;
    EXPECT_EQ(Seven.Matrix.Get(X + 1, Y), CellLight) << X << "," << Y;
    EXPECT_EQ(Seven.Matrix.Get(X + 2, Y + 2), CellDark) << X << "," << Y;
  }
  // Where a pattern sits on a timing line, its middle row or column reads as the timing does.
  EXPECT_EQ(Seven.Matrix.Get(21, 6), CellLight);
  // The pattern centred on column 22 spans columns 20 to 24, so its dark edge falls on an even
  // column, as the timing does.
  EXPECT_EQ(Seven.Matrix.Get(20, 6), CellDark);
  EXPECT_EQ(Seven.Matrix.Get(6, 21), CellLight);
  EXPECT_EQ(Seven.Matrix.Get(6, 24), CellDark);
}

TEST(MatrixUtil, FormatAndVersionWords) {
  EXPECT_EQ(TMatrixUtil::FormatWord(LevelOf(ecoL), 0), 0x77C4);
  EXPECT_EQ(TMatrixUtil::FormatWord(LevelOf(ecoM), 0), 0x5412);
  // A mask number out of range gives 0 instead of a word.
  EXPECT_EQ(TMatrixUtil::FormatWord(LevelOf(ecoM), 8), 0);
  EXPECT_EQ(TMatrixUtil::VersionWord(7), 0x07C94);
  EXPECT_EQ(TMatrixUtil::VersionWord(40), 0x28C69);
  EXPECT_EQ(TMatrixUtil::BitLength(0), 0);
  EXPECT_EQ(TMatrixUtil::BitLength(1), 1);
  // 0x537 is 10100110111 in binary, 11 digits up to its highest set bit.
  EXPECT_EQ(TMatrixUtil::BitLength(0x537), 11);
  EXPECT_EQ(TMatrixUtil::BitLength(0x1F25), 13);

  const TBuild L0 = Build(1, TBitArray(), 0, ecoL);  // 0x77C4 = 111011111000100
  EXPECT_EQ(L0.Matrix.Get(8, 0), 0);
  EXPECT_EQ(L0.Matrix.Get(20, 8), 0);
  EXPECT_EQ(L0.Matrix.Get(0, 8), 1);
  EXPECT_EQ(L0.Matrix.Get(8, 20), 1);
  // Every bit of both copies, read back.
  const int Word = 0x77C4;
  const int First[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  for (int I = 0; I < 15; ++I) {
    const int Bit = (Word >> I) & 1;
    EXPECT_EQ(L0.Matrix.Get(First[I][0], First[I][1]), Bit) << "bit " << I;
    // The second copy is split: bits 0 to 7 run left from (20, 8) to (13, 8), bits 8 to 14 run
    // down from (8, 14) to (8, 20). Cell (8, 13) between them is the dark module.
    if (I < 8)
      EXPECT_EQ(L0.Matrix.Get(20 - I, 8), Bit) << "bit " << I;
    else
      EXPECT_EQ(L0.Matrix.Get(8, 6 + I), Bit) << "bit " << I;
  }

  const TBuild Seven = Build(7, TBitArray(), 0);
  for (int B = 0; B < 18; ++B) {
    // The two copies mirror each other across the diagonal: bit 4 is at (1, 35) in one and at (35,
    // 1) in the other.
    const int Bit = (0x07C94 >> B) & 1;
    EXPECT_EQ(Seven.Matrix.Get(B / 3, 34 + B % 3), Bit) << "lower-left bit " << B;
    EXPECT_EQ(Seven.Matrix.Get(34 + B % 3, B / 3), Bit) << "upper-right bit " << B;
  }
}

TEST(MatrixUtil, DataWalkStartsBottomRight) {
  struct TCase {
    const char* Bits;
    int X;
    int Y;
  };
  // Each string has a single 1, whose cell shows where that bit of the stream lands: right cell,
  // left cell, then one row up.
  const TCase Cases[] = {{"1", 20, 20}, {"01", 19, 20}, {"001", 20, 19}};
  for (const TCase& C : Cases) {
    const TBuild B = Build(1, BitsFrom(C.Bits), -1);  // unmasked
    for (auto [X, Y] : {std::pair{20, 20}, {19, 20}, {20, 19}})
      EXPECT_EQ(B.Matrix.Get(X, Y), (X == C.X && Y == C.Y) ? 1 : 0) << C.Bits << " at " << X << "," << Y;
  }
  // Mask 0 inverts (20, 20), where 20 + 20 is even, but not (19, 20).
  const TBuild Masked = Build(1, TBitArray(), 0);
  EXPECT_EQ(Masked.Matrix.Get(20, 20), 1);
  EXPECT_EQ(Masked.Matrix.Get(19, 20), 0);
}

TEST(MatrixUtil, MaskConditions) {
  // ISO/IEC 18004, figure 21 shows the masks; row 1 (Y = 1) of each, X = 0..5.
  const char* const RowOne[8] = {"010101", "000000", "100100", "001001", "111000", "100000", "111000", "000111"};
  for (int Mask = 0; Mask < 8; ++Mask) {
    std::string Got;
    // Mask 0 inverts where X + Y is even, which on row 1 means odd X, hence 010101.
    for (int X = 0; X < 6; ++X) Got.push_back(TMatrixUtil::MaskCondition(Mask, X, 1) ? '1' : '0');
    EXPECT_EQ(Got, RowOne[Mask]) << "mask " << Mask;
  }
  EXPECT_TRUE(TMatrixUtil::MaskCondition(9, 1, 1));
}
