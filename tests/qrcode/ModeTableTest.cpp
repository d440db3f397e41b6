// The mode table, the alphanumeric alphabet, the kanji ranges and the mask
// conditions, each checked whole against the standard's own statements.

#include <gtest/gtest.h>

#include "qrcode/MaskCondition.h"
#include "qrcode/ModeTable.h"

TEST(ModeTable, IndicatorsAndCountWidths) {
  // Every indicator leads back to its mode, and no two modes share one.
  for (std::int32_t M = 0; M < ModeTableRows; ++M) {
    SCOPED_TRACE(M);
    EXPECT_EQ(ModeOfIndicator(ModeTable[M].Indicator), static_cast<TMode>(M));
  }
  for (const std::uint32_t Unused : {0x6u, 0xAu, 0xBu, 0xCu, 0xEu, 0xFu})
    EXPECT_FALSE(ModeOfIndicator(Unused)) << Unused;
  // Table 3 at the edges of its three bands.
  struct TCase {
    TMode Mode;
    std::int32_t Version;
    std::int32_t Bits;
  };
  const TCase Cases[] = {{qmNumeric, 9, 10}, {qmNumeric, 10, 12}, {qmNumeric, 27, 14}, {qmAlphanumeric, 26, 11},
                         {qmByte, 1, 8},     {qmByte, 40, 16},    {qmKanji, 40, 12},   {qmECI, 5, 0}};
  for (const TCase& C : Cases) EXPECT_EQ(CountBitsOf(C.Mode, C.Version), C.Bits) << C.Mode << " at " << C.Version;
  EXPECT_EQ(CountBitsOf(static_cast<TMode>(10), 1), 0) << "a byte outside the table has no count field";
}

TEST(ModeTable, AlphanumericValues) {
  // Table 5: the 45 characters in order, nothing else.
  std::int32_t Found = 0;
  for (char16_t C = 0; C < 0x180; ++C) {
    const std::int32_t V = AlphanumericValueOf(C);
    if (V < 0) continue;
    ++Found;
    EXPECT_EQ(static_cast<char16_t>(AlphanumericAlphabet[V]), C);
  }
  EXPECT_EQ(Found, 45);
  EXPECT_EQ(AlphanumericValueOf(u'A'), 10);
  EXPECT_EQ(AlphanumericValueOf(u':'), 44);
  EXPECT_EQ(AlphanumericValueOf(u'a'), -1);
}

TEST(ModeTable, KanjiValues) {
  // The standard's worked examples (kanji mode): 0x935F gives 0xD9F, 0xE4AA gives 0x1AAA.
  EXPECT_EQ(KanjiValueOf(0x935F), 0xD9Fu);
  EXPECT_EQ(KanjiValueOf(0xE4AA), 0x1AAAu);
  // Every code of both ranges whose second byte is a Shift JIS trail byte
  // has its own 13-bit value, and comes back from it.
  std::vector<bool> Used(1 << 13, false);
  for (std::uint32_t Code = 0x8140; Code <= 0xEBBF; ++Code) {
    const std::uint32_t Trail = Code & 0xFF;
    if (!IsKanjiCode(Code) || Trail < 0x40 || Trail > 0xFC || Trail == 0x7F) continue;
    const std::uint32_t Value = KanjiValueOf(Code);
    ASSERT_LT(Value, 1u << 13) << std::hex << Code;
    EXPECT_FALSE(Used[Value]) << std::hex << Code;
    Used[Value] = true;
    EXPECT_EQ(KanjiCodeOf(Value), Code);
  }
  EXPECT_FALSE(IsKanjiCode(0xA0A1)) << "between the ranges";
  EXPECT_TRUE(IsShiftJISLeadByte(0x81));
  EXPECT_FALSE(IsShiftJISLeadByte(0xA1)) << "half-width katakana is one byte";
}

TEST(MaskCondition, TableTen) {
  // Row i = 1 (second row) and row 2, columns 0 to 5, worked out by hand
  // from table 10's conditions.
  const char* const Expected[8][2] = {{"010101", "101010"}, {"000000", "111111"}, {"100100", "100100"},
                                      {"001001", "010010"}, {"111000", "000111"}, {"100000", "100100"},
                                      {"111000", "110110"}, {"000111", "100011"}};
  for (std::int32_t Mask = 0; Mask < 8; ++Mask)
    for (std::int32_t Row = 1; Row <= 2; ++Row) {
      std::string Got;
      for (std::int32_t Column = 0; Column < 6; ++Column) Got += MaskInverts(Mask, Row, Column) ? '1' : '0';
      EXPECT_EQ(Got, Expected[Mask][Row - 1]) << "mask " << Mask << " row " << Row;
    }
  EXPECT_TRUE(MaskInverts(8, 1, 1)) << "a mask outside 0..7 inverts everything";
}
