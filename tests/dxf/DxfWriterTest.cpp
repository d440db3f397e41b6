/*
 * Fixes the exact lines that the DXF writers produce. FileWith calls them in the order a whole
 * file needs, header, linetype table, entities, end, and the empty file it yields is the 54-line
 * base to which solids add. Other tests check single pieces: names turned into DXF strings and
 * back, and the groups of blocks, inserts and texts appended to a plain string.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "drawing/BatchDrawing.h"
#include "dxf/DxfBlocks.h"
#include "dxf/MakeR12Dxf_V.h"
#include "support/FileLines.h"

namespace {

// The list starts with a stray line to show that DxfWriteHeader clears it. The header therefore
// has to be written first: it would wipe out whatever was written before it.
TLineList FileWith(const std::vector<std::array<TDxfPoint3D, 4>>& Solids, std::int32_t Colour = 250) {
  TLineList List{"left over"};
  DxfWriteHeader(List);
  DxfWriteLinetypeTable(List);
  DxfBeginEntities(List);
  for (const auto& S : Solids) DxfWriteSolid(List, S[0], S[1], S[2], S[3], "0", "BYLAYER", Colour);
  DxfWriteEnd(List);
  return List;
}

}  // namespace

TEST(DxfWriter, FixedLinesOfAnEmptyFile) {
  // Lines come in pairs, a group code and then its value, so 54 lines are 27 groups.
  const std::vector<std::string> Expected = {
      "  0",      "SECTION", "  2",     "HEADER", "  9",        "$ACADVER", "  1",    "AC1009", "  9",
      "$CELTYPE", "  6",     "BYLAYER", "  9",    "$CECOLOR",   " 62",      "256",    "  0",    "ENDSEC",
      "  0",      "SECTION", "  2",     "TABLES", "  0",        "TABLE",    "  2",    "LTYPE",  " 70",
      "     2",   "  0",     "LTYPE",   "  2",    "CONTINUOUS", " 70",      "     0", "  3",    "Solid line",
      " 72",      "    65",  " 73",     "     0", " 40",        "0.0",      "  0",    "ENDTAB", "  0",
      "ENDSEC",   "  0",     "SECTION", "  2",    "ENTITIES",   "  0",      "ENDSEC", "  0",    "EOF"};
  ASSERT_EQ(Expected.size(), 54u);
  EXPECT_EQ(FileLines(FileWith({})), Expected) << "the header also clears what the list held";
}

TEST(DxfWriter, BackgroundSolidOfVersion1) {
  // The corners run in a zigzag, top left, top right, bottom left, bottom right, as a DXF SOLID
  // expects; going round the square instead would fill a bow tie. Rows run downwards, hence y =
  // -29.
  const std::vector<std::string> Expected = {"  0", "SOLID", "  8", "0",   "  6", "BYLAYER", " 62", "255", " 48",
                                             "1.0", " 10",   "0",   " 20", "0",   " 30",     "0",   " 11", "29",
                                             " 21", "0",     " 31", "0",   " 12", "0",       " 22", "-29", " 32",
                                             "0",   " 13",   "29",  " 23", "-29", " 33",     "0"};
  TLineList List;
  DxfWriteSolid(List, {0, 0, 0}, {29, 0, 0}, {0, -29, 0}, {29, -29, 0}, "0", "BYLAYER", 255);
  EXPECT_EQ(FileLines(List), Expected);
  // One solid is 17 groups: 5 for type, layer, linetype, colour and scale, and 12 coordinates.
  // That makes 34 lines, so two solids bring the file to 54 + 68 = 122.
  EXPECT_EQ(FileLines(FileWith({{TDxfPoint3D{}, {}, {}, {}}, {TDxfPoint3D{}, {}, {}, {}}})).size(), 54u + 2 * 34);
}

// Names and texts in a DXF string: ASCII kept, other characters of the
// Basic Multilingual Plane as \U+XXXX (as AutoCAD writes them), a caret as
// "^ "; what a DXF string cannot carry refused. Shown back as written.
TEST(DxfUnicodeText, WrittenAndShownBack) {
  struct TCase {
    std::u16string Text;
    std::optional<std::string> Written;
  };
  // The two refused texts hold a control character and a character beyond U+FFFF, which the four
  // digits of \U+XXXX cannot express.
  const TCase Cases[] = {
      {u"QR_A 1", "QR_A 1"}, {u"部屋 101", "\\U+90E8\\U+5C4B 101"}, {u"Été", "\\U+00C9t\\U+00E9"},
      {u"a^b", "a^ b"},      {u"tab\there", std::nullopt},          {u"smile\U0001F600", std::nullopt},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Written.value_or("(refused)"));
    EXPECT_EQ(DxfUnicodeText(C.Text), C.Written);
  }
  EXPECT_EQ(ShownDxfName("\\U+90E8\\U+5C4B 101"), "部屋 101");
  EXPECT_EQ(ShownDxfName("a^ b"), "a^b");
  // Too few digits, a lone surrogate and digits that are not hexadecimal: each stays as it stands
  // instead of being dropped or half converted.
  EXPECT_EQ(ShownDxfName("\\U+12 and \\U+D800 and \\U+00zz"), "\\U+12 and \\U+D800 and \\U+00zz") << "no escape";
}

// The parts of a DXF of many blocks, group by group.
TEST(DxfBlocks, BlockInsertAndText) {
  std::string Item;
  AppendBlockBegin(Item, "QR_A");
  // The piece ends without a line break, so whoever strings pieces together has to put one between
  // them. The name appears twice, in groups 2 and 3.
  EXPECT_EQ(
      Item,
      "  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\nQR_A\r\n 70\r\n     0\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0\r\n  3\r\nQR_A");
  // The functions append to Item and do not reset it, so it is emptied before each piece is
  // compared.
  Item.clear();
  AppendBlockEnd(Item);
  EXPECT_EQ(Item, "  0\r\nENDBLK\r\n  8\r\n0");
  Item.clear();
  // The single scale 2.5 is written for all three axes, in groups 41, 42 and 43.
  AppendInsert(Item, "QR_A", {29, -34.8, 0}, 2.5);
  EXPECT_EQ(Item,
            "  0\r\nINSERT\r\n  8\r\n0\r\n  2\r\nQR_A\r\n 10\r\n29\r\n 20\r\n-34.8\r\n 30\r\n0\r\n 41\r\n2.5\r\n "
            "42\r\n2.5\r\n 43\r\n2.5");
  Item.clear();
  AppendText(Item, {0, -32.625, 0}, 2.9, "QR_A");
  EXPECT_EQ(Item, "  0\r\nTEXT\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n-32.625\r\n 30\r\n0\r\n 40\r\n2.9\r\n  1\r\nQR_A");
}
