// The block name, scale, point and path texts the block files are made of.

#include <gtest/gtest.h>

#include <optional>

#include "drawing/BlockDxf.h"
#include "drawing/BlockName.h"
#include "drawing/BlockScript.h"
#include "drawing/ScaleText.h"
#include "text/TextCodec.h"

// A name is QR_ plus the text with its forbidden characters dropped. A line break or control
// character becomes a space, and CR LF gives one space, not two. Blanks are trimmed at the end
// only: the closing no-break space goes, while the leading ideographic space stays.
TEST(BlockName, ProposedNames) {
  struct TCase {
    std::u16string Text;
    std::u16string Name;
  };
  const TCase Cases[] = {
      {u"QRCODE Ver120 for BricsCAD", u"QR_QRCODE Ver120 for BricsCAD"},
      {u"A.B", u"QR_AB"},
      {u"x\r\ny", u"QR_x y"},
      {u"a/b:c?d", u"QR_abcd"},
      {u";\\/:*?<>|,.", u"QR_"},
      {u"line\r\n", u"QR_line"},
      // What block names may not hold goes too: quotes, equals signs and
      // backquotes of URLs, and control characters become spaces.
      {u"\"tab\there\"", u"QR_tab here"},
      {u"https://example.com/?q=1&x=`y`", u"QR_httpsexamplecomq1&xy"},
      {u"a\x01"
       u"b\x7F",
       u"QR_a b"},
      {u"日本", u"QR_日本"},
      {u"　会議室\u00A0", u"QR_　会議室"},
      {u"", u"QR_"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ProposedBlockName(C.Text), C.Name);
  // 255 characters at most; the cut may leave a trailing space.
  const std::u16string Long = ProposedBlockName(std::u16string(251, u'a') + u" bcd");
  // The untrimmed name would be 3 + 251 + 4 = 258 units. The cut at 255 falls just after the
  // space, so blanks are trimmed before the cut and not again after it.
  EXPECT_EQ(Long.size(), 255u);
  EXPECT_EQ(Long.back(), u' ');
  // A character made of two code units is never cut in half.
  const std::u16string Pair = ProposedBlockName(std::u16string(251, u'a') + u"😀b");
  // QR_ and 251 letters fill 254 units. The emoji needs two more, so it is left out whole, and the
  // b behind it does not move up into the free unit.
  EXPECT_EQ(Pair, u"QR_" + std::u16string(251, u'a'));
  const std::u16string Whole = ProposedBlockName(std::u16string(250, u'a') + u"😀b");
  // One letter fewer gives 253 + 2 = 255, so the emoji just fits and only the b is lost.
  EXPECT_EQ(Whole, u"QR_" + std::u16string(250, u'a') + u"😀");
}

TEST(BlockName, ForbiddenCharactersAndBlankTexts) {
  struct TCase {
    std::u16string Name;
    std::optional<char16_t> Found;
  };
  // The result is the first forbidden character, as in a<b>c, which reports < and not >. The null
  // row passes a length of 4, since a string built from the bare pointer would stop before the
  // null.
  const TCase Cases[] = {
      {u"QR_会議室A-301", std::nullopt},
      {u"semi;colon", u';'},
      {u"a=b", u'='},
      {u"say \"hi\"", u'"'},
      {u"back`quote", u'`'},
      {u"tab\there", u'\t'},
      {std::u16string(u"nul\0", 4), u'\0'},
      {u"del\x7F", u'\x7F'},
      {u"a<b>c", u'<'},
      {u"x|y", u'|'},
      {u"1,5", u','},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ForbiddenNameCharacter(C.Name), C.Found);
  // Every fault of a name at once: a blank name of 256 units with a
  // forbidden character is all three; 255 units are not too long.
  const TBlockNameFaults All = BlockNameFaults(std::u16string(255, u' ') + u"\t");
  // 255 spaces and a tab make 256 units. The tab counts as blank and is forbidden as well, so one
  // name can raise all three faults.
  EXPECT_TRUE(All.Blank);
  EXPECT_TRUE(All.TooLong);
  EXPECT_EQ(All.Forbidden, u'\t');
  const TBlockNameFaults Good = BlockNameFaults(std::u16string(255, u'a'), true);
  EXPECT_FALSE(Good.Blank || Good.TooLong || Good.Forbidden || !Good.Lacking.empty());
  // Every proposed name is one the rule accepts.
  std::u16string Everything;
  // Covers all of ASCII, from null to DEL, so the proposal and the check must agree on each of
  // these characters.
  for (char16_t C = 0; C < 0x80; ++C) Everything.push_back(C);
  EXPECT_EQ(ForbiddenNameCharacter(ProposedBlockName(Everything)), std::nullopt);
  EXPECT_EQ(ShownCharacter(U'='), "=");
  // A control character has nothing to show, so its code point stands in for it, in four
  // hexadecimal digits.
  EXPECT_EQ(ShownCharacter(U'\t'), "U+0009");
  EXPECT_EQ(ShownCharacter(U'\U0001F3E2'), "🏢");
  // Ideographic and no-break spaces show as nothing, as spaces do.
  for (const std::u16string Blank : {u"　　", u"\u00A0 \r\n", u""}) EXPECT_TRUE(IsBlankText(Blank));
  // One visible character is enough, whatever blanks surround it.
  EXPECT_FALSE(IsBlankText(u"　a　"));
}

TEST(ScaleText, ReadWithTheUsersSeparator) {
  struct TCase {
    std::u16string Text;
    char16_t Separator;
    double Value;
  };
  const TCase Cases[] = {
      {u"1.0", u'.', 1.0},   {u"1.25", u'.', 1.25}, {u" 2.5 ", u'.', 2.5}, {u"1,25", u',', 1.25},
      {u"1.25", u',', 1.25}, {u"abc", u'.', 1.0},   {u"", u'.', 1.0},      {u"1e2", u'.', 100.0},
      {u"-3", u'.', -3.0},   {u"inf", u'.', 1.0},   {u"nan", u'.', 1.0},   {u"2.5x", u'.', 1.0},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ParseScale(C.Text, C.Separator), C.Value);
}

TEST(LispText, EscapesKeepOneLiteralOnOneLine) {
  EXPECT_EQ(LispEscaped(u"a\"b\\c"), u"a\\\"b\\\\c");
  // Line feed, carriage return and tab have escapes of their own. Other control characters are
  // written as a backslash and three octal digits, so 0x01 becomes \001.
  EXPECT_EQ(LispEscaped(u"x\ny\rz\t\x01"), u"x\\ny\\rz\\t\\001");
  EXPECT_EQ(LispEscaped(u"日 ok"), u"日 ok");
  // Each backslash of a Windows path must be doubled, or LISP would take it as the start of an
  // escape. The closing (princ) keeps the result of load from being echoed.
  EXPECT_EQ(LoadCommand(u"C:\\Tools\\makeQRCode.lsp"), u"(load \"C:\\\\Tools\\\\makeQRCode.lsp\")(princ)\r");
  EXPECT_EQ(LoadCommand(u"/opt/qr/makeQRCode.lsp"), u"(load \"/opt/qr/makeQRCode.lsp\")(princ)\r");
  // Unescaped, the quote in this folder name would end the string, and the rest would be read as
  // further expressions.
  EXPECT_EQ(LoadCommand(u"/tmp/a\")(b/makeQRCode.lsp"), u"(load \"/tmp/a\\\")(b/makeQRCode.lsp\")(princ)\r");
}

TEST(DxfPath, StaysInsideTheDirectory) {
  const std::filesystem::path Directory = "/opt/qrcode/bin";
  struct TCase {
    std::u16string Name;
    std::u16string File;
  };
  // Separators and other characters a file name may not hold become underscores, one for one.
  // Windows device names get a leading underscore, even with an extension or a trailing space,
  // while COM10 is no device name and stays. Dots are kept, because the added .dxf turns .. into
  // the plain name ...dxf.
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
    // Normalizing resolves any .. component, so a name that climbed out of the directory would
    // show here even if the plain parent still matched.
    EXPECT_EQ(Path.lexically_normal().parent_path(), Directory);
  }
}

// InsertionScale is the strict counterpart of ParseScale: what that reads as 1 is refused here
// with EBadScale, and so are zero and negative scales. Full-width digits, points and commas count
// as their ASCII forms.
TEST(ScaleText, InsertionScalesAndTypedVersions) {
  struct TScale {
    std::u16string Text;
    char16_t Separator;
    std::optional<double> Value;
  };  // nothing: refused
  // The two exponent rows lie beyond what a double holds: 1e400 is too large, and 1e-400 is too
  // small to be told from zero. A grouped number such as 1.000,5 is refused rather than guessed
  // at.
  const TScale Scales[] = {
      {u"2.5", u'.', 2.5},
      {u"１．５", u'.', 1.5},
      {u"1,5", u',', 1.5},
      {u"１，５", u',', 1.5},
      {u"2.5", u',', 2.5},
      {u"0", u'.', std::nullopt},
      {u"-1", u'.', std::nullopt},
      // No number at all: said, not read as 1.
      {u"abc", u'.', std::nullopt},
      {u"", u'.', std::nullopt},
      {u"　", u'.', std::nullopt},
      {u"1,5", u'.', std::nullopt},
      {u"2mm", u'.', std::nullopt},
      {u"1.5.2", u'.', std::nullopt},
      {u"1.000,5", u',', std::nullopt},
      {u"－２", u'.', std::nullopt},
      {u"inf", u'.', std::nullopt},
      {u"nan", u'.', std::nullopt},
      {u"1e400", u'.', std::nullopt},
      {u"1e-400", u'.', std::nullopt},
      {u"\u3000３\u3000", u'.', 3.0},
  };
  for (const TScale& C : Scales) {
    // Names the failing row, which EXPECT_THROW by itself would not print.
    SCOPED_TRACE(::testing::PrintToString(UTF16ToUTF8(C.Text)));
    if (C.Value) {
      EXPECT_EQ(InsertionScale(C.Text, C.Separator), *C.Value);
    } else {
      EXPECT_THROW(InsertionScale(C.Text, C.Separator), EBadScale);
    }
  }
  struct TTyped {
    std::u16string Text;
    std::optional<std::int32_t> Version;
  };
  // Versions run from 1 to 40, so 0 and 41 test both edges. Refusal is an empty result here, not
  // an exception.
  const TTyped Versions[] = {{u"9", 9},
                             {u"９", 9},
                             {u"４０", 40},
                             {u" 1 ", 1},
                             {u"41", std::nullopt},
                             {u"0", std::nullopt},
                             {u"abc", std::nullopt},
                             {u"", std::nullopt},
                             {u"1.5", std::nullopt}};
  for (const TTyped& C : Versions) EXPECT_EQ(TypedVersion(C.Text), C.Version) << UTF16ToUTF8(C.Text);
}
