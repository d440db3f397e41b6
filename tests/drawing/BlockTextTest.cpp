// The block name, scale, point and path texts the block files are made of.

#include <gtest/gtest.h>

#include "drawing/BlockDxf.h"
#include "drawing/BlockName.h"
#include "drawing/BlockScript.h"
#include "drawing/ScaleText.h"

TEST(BlockName, ProposedNames) {
  struct TCase { std::u16string Text; std::u16string Name; };
  const TCase Cases[] = {
      {u"QRCODE Ver120 for BricsCAD", u"QR_QRCODE Ver120 for BricsCAD"},
      {u"A.B", u"QR_AB"},
      {u"x\r\ny", u"QR_x y"},
      {u"a/b:c?d", u"QR_abcd"},
      {u";\\/:*?<>|,.", u"QR_"},
      {u"line\r\n", u"QR_line"},
      {u"\"tab\there\"", u"QR_\"tab\there\""},
      {u"日本", u"QR_日本"},
      {u"", u"QR_"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ProposedBlockName(C.Text), C.Name);
  // 255 characters at most; the cut may leave a trailing space.
  const std::u16string Long = ProposedBlockName(std::u16string(251, u'a') + u" bcd");
  EXPECT_EQ(Long.size(), 255u);
  EXPECT_EQ(Long.back(), u' ');
  // A character made of two code units is never cut in half.
  const std::u16string Pair = ProposedBlockName(std::u16string(251, u'a') + u"😀b");
  EXPECT_EQ(Pair, u"QR_" + std::u16string(251, u'a'));
  const std::u16string Whole = ProposedBlockName(std::u16string(250, u'a') + u"😀b");
  EXPECT_EQ(Whole, u"QR_" + std::u16string(250, u'a') + u"😀");
}

TEST(ScaleText, ReadWithTheUsersSeparator) {
  struct TCase { std::u16string Text; char16_t Separator; double Value; };
  const TCase Cases[] = {
      {u"1.0", u'.', 1.0},  {u"1.25", u'.', 1.25}, {u" 2.5 ", u'.', 2.5}, {u"1,25", u',', 1.25},
      {u"1.25", u',', 1.0}, {u"abc", u'.', 1.0},   {u"", u'.', 1.0},     {u"1e2", u'.', 100.0},
      {u"-3", u'.', -3.0},  {u"inf", u'.', 1.0},   {u"nan", u'.', 1.0},  {u"2.5x", u'.', 1.0},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ParseScale(C.Text, C.Separator), C.Value);
}

TEST(LispText, EscapesKeepOneLiteralOnOneLine) {
  EXPECT_EQ(LispEscaped(u"a\"b\\c"), u"a\\\"b\\\\c");
  EXPECT_EQ(LispEscaped(u"x\ny\rz\t\x01"), u"x\\ny\\rz\\t\\001");
  EXPECT_EQ(LispEscaped(u"日 ok"), u"日 ok");
  EXPECT_EQ(LoadCommand(u"C:\\Tools\\makeQRCode.lsp"), u"(load \"C:\\\\Tools\\\\makeQRCode.lsp\")(princ)\r");
  EXPECT_EQ(LoadCommand(u"/opt/qr/makeQRCode.lsp"), u"(load \"/opt/qr/makeQRCode.lsp\")(princ)\r");
  EXPECT_EQ(LoadCommand(u"/tmp/a\")(b/makeQRCode.lsp"), u"(load \"/tmp/a\\\")(b/makeQRCode.lsp\")(princ)\r");
}

TEST(DxfPath, StaysInsideTheDirectory) {
  const std::filesystem::path Directory = "/opt/qrcode/bin";
  struct TCase { std::u16string Name; std::u16string File; };
  const TCase Cases[] = {
      {u"QR_HELLO", u"QR_HELLO.dxf"},
      {u"QR_日本語", u"QR_日本語.dxf"},
      {u"", u".dxf"},
      {u"../x", u".._x.dxf"},
      {u"a/b", u"a_b.dxf"},
      {u"C:\\x", u"C__x.dxf"},
      {u"/etc/passwd", u"_etc_passwd.dxf"},
      {u"NUL", u"_NUL.dxf"},
      {u"com1.txt", u"_com1.txt.dxf"},
      {u"lpt9 ", u"_lpt9 .dxf"},
      {u"COM10", u"COM10.dxf"},
      {u"..", u"...dxf"},
      {u"...", u"....dxf"},
      {u"tab\there\x7F", u"tab_here_.dxf"},
      {u"a<b>c\"d|e?f*g", u"a_b_c_d_e_f_g.dxf"},
  };
  for (const TCase& C : Cases) {
    const std::filesystem::path Path = DxfPath(Directory, C.Name);
    EXPECT_EQ(Path.filename().u16string(), C.File);
    EXPECT_EQ(Path.parent_path(), Directory) << "name " << ::testing::PrintToString(Path.string());
    EXPECT_EQ(Path.lexically_normal().parent_path(), Directory);
  }
}
