// A drawing's names in the character set its release and header give; the
// bytes from Python's codecs.

#include <gtest/gtest.h>

#include "drawing/BatchDrawing.h"
#include "dxf/DxfCodePage.h"

TEST(DxfCodePage, TheReleaseThenTheCodePageDecide) {
  struct TCase {
    const char* Version;
    const char* CodePage;
    std::string Raw;
    const char* Text;
  };
  const TCase Cases[] = {
      {"AC1015", "ANSI_936", "\xB6\xFE\xCE\xAC\xC2\xEB\x5F\xB7\xBF\xBC\xE4", "二维码_房间"},
      {"AC1015", "ANSI_949", "\xC5\xA5\xBE\xCB\x5F\xB9\xE6", "큐알_방"},
      {"AC1015", "ANSI_950", "\xA4\x47\xBA\xFB\xBD\x58\x5F\xA9\xD0\xB6\xA1", "二維碼_房間"},
      {"AC1015", "ANSI_1250", "\x51\x52\x5F\xA3\xF3\x64\x9F", "QR_Łódź"},
      {"AC1015", "ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {"AC1015", "ANSI_932", "\x51\x52\x5F\x95\x5C\x8E\xA6", "QR_表示"},
      // From 2007 on UTF-8, though its bytes are valid Shift JIS too.
      {"AC1032", "ANSI_932", "QR_\xE8\xA1\xA8\xE7\xA4\xBA", "QR_表示"},
      {"AC1021", "ANSI_936", "\xE9\x85\x8D\xE7\xBD\xAE\xE5\x9B\xBE", "配置图"},
      // A single-byte code page leaves UTF-8 to UTF-8 (writers that ignore it).
      {"AC1015", "ANSI_1252",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       "Größe"},
      {"AC1015", "ANSI_1252",
       "Gr\xF6\xDF"
       "e",
       "Größe"},
      // No header: UTF-8 when valid, else ISO-8859-1.
      {"", "", "\xE9t\xE9", "été"},
      {"AC1009", "ANSI_UNKNOWN", "\xE6\x97\xA5", "日"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(DxfTextAsUTF8(C.Raw, C.Version, C.CodePage), C.Text);
  }
}

// A batch DXF's names: in the one code page that holds them all, the file
// as it always was when all are ASCII, escapes when no code page holds all.
TEST(DxfCodePage, ABatchsNamesChooseTheirCodePage) {
  struct TCase {
    const char* Why;
    std::vector<std::u16string> Names;
    std::string_view CodePage;
    std::string FirstName;
  };
  const TCase Cases[] = {
      {"ASCII", {u"QR_A", u"B 2"}, "", "QR_A"},
      {"Japanese", {u"QR_A", u"部屋 102"}, "ANSI_932", "QR_A"},
      {"Western",
       {u"Größe", u"B"},
       "ANSI_1252",
       "Gr\xF6\xDF"
       "e"},
      {"Japanese and Western: code page 932 lacks ö", {u"部屋", u"Größe"}, "", "\\U+90E8\\U+5C4B"},
      {"a caret", {u"A^B", u"表"}, "ANSI_932", "A^ B"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    TBatchDxfCodePage Chosen;
    for (const std::u16string& Name : C.Names) Chosen.Add(Name);
    EXPECT_EQ(Chosen.CodePage(), C.CodePage);
    EXPECT_EQ(BatchDxfName(C.Names.front(), Chosen.CodePage()), C.FirstName);
    const std::string Start = BatchDxfStart(Chosen.CodePage());
    EXPECT_EQ(Start.find("$DWGCODEPAGE") != std::string::npos, !C.CodePage.empty());
  }
  EXPECT_EQ(BatchDxfName(u"表", "ANSI_932"), "\x95\x5C") << "a trail byte 0x5C is no escape in a name";
}
