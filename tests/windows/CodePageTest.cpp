// Texts in the ANSI code page of a Japanese system (932, Shift JIS): run
// with a Japanese locale, where Wine's ANSI code page is 932.

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/words/Catalogue.h"
#include "app/TextFile.h"
#include "cad/Routes.h"
#include "drawing/BlockName.h"
#include "drawing/BlockScript.h"
#include "drawing/DrawingReader.h"
#include "drawing/LineFile.h"
#include "platform/AnsiText.h"
#include "platform/SystemReason.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

class CodePage932 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
  }
};

}  // namespace

TEST_F(CodePage932, TextFileWithoutAMarkIsShiftJis) {
  // 日本 and a half-width ｶ in Shift JIS.
  const TTextFileContent Read = DecodeText("\x93\xfa\x96\x7b\xb6\r\nQR");
  EXPECT_EQ(Read.Encoding, TTextEncoding::Default8Bit);
  EXPECT_EQ(Read.Text, u"日本ｶ\r\nQR");
  EXPECT_EQ(EncodeText(Read.Text, Read.Encoding), "\x93\xfa\x96\x7b\xb6\r\nQR") << "written back the same";

  // Bytes that are no Shift JIS (a lead byte at the end) are kept as they are.
  const TTextFileContent Broken = DecodeText("ab\x93");
  EXPECT_EQ(EncodeText(Broken.Text, Broken.Encoding), "ab\x93");

  // A character code page 932 lacks would be lost: the text goes whole to
  // UTF-8 with its mark.
  EXPECT_EQ(EncodeText(u"日本😀", TTextEncoding::Default8Bit), "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80");
}

TEST_F(CodePage932, ConversionsTakeNoLookAlikes) {
  EXPECT_EQ(ToAnsi(u"ブロック"), "\x83\x75\x83\x8d\x83\x62\x83\x4e");
  EXPECT_EQ(ToAnsiExact(u"é"), std::nullopt) << "no best-fit e";
  EXPECT_EQ(FromAnsiExact("\x83\x75"), u"ブ");

  const TShiftJISResult Kanji = UTF16ToShiftJIS(u"漢字");
  EXPECT_TRUE(Kanji.Complete);
  EXPECT_EQ(Kanji.Bytes, "\x8a\xbf\x8e\x9a");
  for (const char16_t* Lacking : {u"漢é字", u"漢😀字"}) {
    const TShiftJISResult Stopped = UTF16ToShiftJIS(Lacking);
    EXPECT_FALSE(Stopped.Complete);
    EXPECT_EQ(Stopped.Bytes, "\x8a\xbf") << "stops before the character";
  }
}

// A name the script could only write with a character replaced by "?" is
// refused, naming the character; the ones code page 932 holds pass.
TEST_F(CodePage932, ScriptNamesOutsideTheCodePageAreRefused) {
  for (const char16_t* Name : {u"QR_𠮷野家", u"QR_10〜12時", u"QR_会議室A 🏢 予約"}) {
    try {
      RefuseBadBlockName(Name, true);
      ADD_FAILURE() << "accepted";
    } catch (const EBadBlockName& Error) {
      const std::string Said = Explained(Error, TLanguage::Japanese);
      EXPECT_NE(Said.find("システムの文字コードで書けない"), std::string::npos) << Said;
    }
    EXPECT_NO_THROW(RefuseBadBlockName(Name, false)) << "a DXF file name holds any character";
  }
  EXPECT_NO_THROW(RefuseBadBlockName(u"QR_会議室A-301 ｶﾅ ①", true));
  EXPECT_EQ(CharactersOutsideAnsi(u"会議室A 🏢 予約"), std::vector<char32_t>{U'\U0001F3E2'});
}

// The name the window proposes is always one the script route takes:
// characters the code page lacks become its own look-alikes or go; a typed
// name with several such characters is refused naming them all at once.
TEST_F(CodePage932, ProposedNamesAreOnesTheScriptTakes) {
  struct TCase {
    const char16_t* Text;
    const char16_t* Name;
  };
  const TCase Cases[] = {
      {u"価格 ¥1,200", u"QR_価格 ￥1200"},
      {u"10:00〜12:00 — 定例会議", u"QR_1000～1200 ― 定例会議"},
      {u"会議室🏢3F", u"QR_会議室3F"},
      {u"会議 🏢", u"QR_会議"},
      {u"𠮷野家 −5℃ ‖ £3", u"QR_野家 －5℃ ∥ ￡3"},
      {u"QRCODE Ver.1.20", u"QR_QRCODE Ver120"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(UTF16ToUTF8(C.Text));
    EXPECT_EQ(UTF16ToUTF8(ProposedScriptBlockName(C.Text)), UTF16ToUTF8(C.Name));
    EXPECT_NO_THROW(RefuseBadBlockName(ProposedScriptBlockName(C.Text), true));
  }
  try {
    RefuseBadBlockName(u"QR_¥1 〜 🏢 ¥", true);
    ADD_FAILURE() << "accepted";
  } catch (const EBadBlockName& Error) {
    const std::string Said = Explained(Error, TLanguage::Japanese);
    EXPECT_NE(Said.find("ブロック名の「¥」「〜」「🏢」は"), std::string::npos) << Said;
  }
}

// A script written in code page 932 reads back with its name whole, also
// when a character's trail byte is 0x5C, the backslash of the script's
// escapes.
TEST_F(CodePage932, ScriptNamesWithABackslashTrailByteReadBack) {
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"HELLO");
  const std::string Script = LineFileText(BuildBlockScript(Symbol, u"表ソ能予", 1.0));
  EXPECT_NE(Script.find("\x95\x5C\x83\x5C\x94\x5C\x97\x5C"), std::string::npos) << "written in code page 932";
  const TDrawingRead Read = ReadDrawing(Script);
  ASSERT_EQ(Read.Symbols.size(), 1u) << (Read.Problems.empty() ? "" : Read.Problems[0]);
  EXPECT_EQ(Read.Symbols[0].BlockName, "表ソ能予");
  EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "HELLO");
}

// The system's reasons reach a message as UTF-8 in a Japanese locale too:
// the C runtime's words come in code page 932 and are read from it, and a
// failed text save says its reason once.
TEST_F(CodePage932, SystemReasonsAreUtf8) {
  for (const std::error_code Error :
       {std::error_code(EACCES, std::generic_category()), std::error_code(ENOSPC, std::generic_category()),
        std::error_code(ERROR_ACCESS_DENIED, std::system_category())}) {
    const std::string Reason = Say(SystemReason(Error), TLanguage::Japanese);
    EXPECT_TRUE(UTF8ToUTF16(Reason).has_value()) << Reason;
    // Our words once: not "アクセスが拒否されました (アクセスが拒否されました。)".
    const std::size_t First = Reason.find("アクセスが拒否されました");
    if (First != std::string::npos) {
      EXPECT_EQ(Reason.find("アクセスが拒否されました", First + 1), std::string::npos) << Reason;
    }
  }
  const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "qrcode-932-reason";
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder / "QRCodeTextTemp.txt");  // a folder where the file goes
  try {
    SaveTextFile(Folder / "QRCodeTextTemp.txt", {u"日本", TTextEncoding::Default8Bit, {}});
    ADD_FAILURE() << "saved";
  } catch (const ETextFileError& Error) {
    const std::string Message = Explained(Error, TLanguage::Japanese);
    EXPECT_TRUE(UTF8ToUTF16(Message).has_value()) << Message;
    EXPECT_NE(Message.find(" に書き込めません\n"), std::string::npos) << Message;
    EXPECT_EQ(Message.find("): "), std::string::npos) << "the reason once: " << Message;
  }
  std::filesystem::remove_all(Folder);
}
