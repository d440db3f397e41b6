/*
 * Checks how TBitArray orders, stores and grows its bits. Values are appended most significant bit
 * first, while the words fill from their lowest bit upwards, so a stored word looks mirrored;
 * ToBytes gives the bits back in the order they were appended.
 */
#include <gtest/gtest.h>

#include "TestGrid.h"
#include "qrcode/BitArray.h"

TEST(BitArray, SizeInBytesRoundsUp) {
  TBitArray Bits;
  EXPECT_EQ(Bits.GetSize(), 0);
  EXPECT_EQ(Bits.GetSizeInBytes(), 0);
  // The byte count after each single append: eight bits share the first byte and the ninth opens a
  // second.
  const int Expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 2};
  for (int Bytes : Expected) {
    Bits.AppendBit(true);
    EXPECT_EQ(Bits.GetSizeInBytes(), Bytes) << "after " << Bits.GetSize() << " bits";
  }
}

TEST(BitArray, AppendBitsWidths) {
  struct TCase {
    const char* Why;
    std::int32_t Value;
    int NumBits;
    const char* Bits;
  };
  // 0x1F5 is 1 1111 0101 in binary, so a width of 4 keeps 0101. Widths outside 0 to 32 leave the
  // array empty and raise no error.
  const TCase Cases[] = {
      {"most significant first", 5, 4, "0101"},
      {"bits above the width are ignored", 0x1F5, 4, "0101"},
      {"negative value in 32 bits", -1, 32, "11111111111111111111111111111111"},
      {"zero width appends nothing", 7, 0, ""},
      {"width above 32 is silent", 7, 33, ""},
      {"negative width is silent", 7, -1, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    TBitArray Bits;
    Bits.AppendBits(C.Value, C.NumBits);
    EXPECT_EQ(BitString(Bits), C.Bits);
  }
}

TEST(BitArray, ToBytesBigEndianWithOffsets) {
  TBitArray Bits;
  Bits.AppendBits(0xEC, 8);
  TByteArray Target(1);
  Bits.ToBytes(0, Target, 0, 1);
  EXPECT_EQ(Target[0], 0xEC);

  TBitArray Stream;
  Stream.AppendBits(0xF0A, 12);  // 1111 0000 1010
  Stream.AppendBits(0, 4);
  TByteArray Wide(4, 0x55);
  // The stream is F0A0 in hexadecimal; one byte read from bit 4 is 0000 1010, or 0x0A, and goes to
  // index 2. The 0x55 filling would reveal a write to a neighbouring byte.
  Stream.ToBytes(4, Wide, 2, 1);
  EXPECT_EQ(Wide, (TByteArray{0x55, 0x55, 0x0A, 0x55}));
  Stream.ToBytes(0, Wide, 0, 0);  // nothing written
  EXPECT_EQ(Wide[0], 0x55);
}

TEST(BitArray, GrowsByWordsAndKeepsLayout) {
  TBitArray Bits;
  // The 1 is the last of 32 bits appended, so it has index 31 and lands in the top bit of word 0.
  // Bit i sits in word i / 32 at position i % 32.
  Bits.AppendBits(1, 32);  // bit 31 set
  Bits.AppendBit(true);    // bit 32
  EXPECT_EQ(Bits.WordCount(), 2);
  EXPECT_EQ(static_cast<std::uint32_t>(Bits.Word(0)), 0x80000000u);
  EXPECT_EQ(Bits.Word(1), 1);

  TBitArray Sized(0);
  EXPECT_EQ(Sized.GetSize(), 0);
  EXPECT_EQ(Sized.WordCount(), 0);
  Sized.AppendBit(false);
  EXPECT_EQ(Sized.WordCount(), 1);

  TBitArray Forty(40);
  EXPECT_EQ(Forty.WordCount(), 2);
  EXPECT_EQ(BitString(Forty), std::string(40, '0'));
}

TEST(BitArray, SetBitKeepsSizeAndAppendingSelfDoubles) {
  // The size counts appended bits, so setting bit 10 directly leaves it at 0.
  TBitArray Bits;
  Bits.SetBit(10);
  EXPECT_EQ(Bits.GetSize(), 0);
  EXPECT_TRUE(Bits.Get(10));

  TBitArray Pattern;
  Pattern.AppendBits(0b10110, 5);
  // Source and target are the same array, so the length to copy must be fixed before the first
  // append; read afresh at each step, it would grow along with the copy.
  Pattern.AppendBitArray(Pattern);
  EXPECT_EQ(BitString(Pattern), "1011010110");
}

TEST(BitArray, XorOnlyWithSameWordCount) {
  TBitArray A, B;
  A.AppendBits(0b101010101010101, 15);
  B.AppendBits(0b111111110000000, 15);
  A.XorOperation(B);
  EXPECT_EQ(BitString(A), "010101011010101");

  TBitArray Long;
  Long.AppendBits(-1, 32);
  Long.AppendBits(0xFF, 8);
  // The 40 bits of Long take two words and the 15 of B take one; the mismatch leaves Long as it
  // was, not even its first word being changed.
  Long.XorOperation(B);  // two words against one: unchanged
  EXPECT_EQ(BitString(Long), std::string(40, '1'));
}
