// The settings file and the text file as units.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Profile.h"
#include "app/LosslessUtf8.h"
#include "app/TextFile.h"
#include "platform/AnsiText.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

namespace {

std::filesystem::path TempFile(const char* Name, const std::string& Content) {
  const auto Path = std::filesystem::temp_directory_path() / (std::to_string(QRCODE_TEST_PID) + "-" + Name);
  std::ofstream(Path, std::ios::binary) << Content;
  return Path;
}

}  // namespace

TEST(Profile, ReadingRules) {
  const auto Path = TempFile("read.ini",
                             "[QRCODE]\nVersion = 12 \nHex=0x1F\nNeg=-4\nBad=12abc\nEmpty=\nQuoted=\"1.5\"\n"
                             "[Other]\nVersion=99\n[qrcode]\nLate=1\n");
  const TProfile P(Path);
  struct TCase {
    const char* Key;
    int Expected;
  };
  const TCase Integers[] = {{"version", 12}, {"HEX", 31}, {"Neg", -4}, {"Bad", 7}, {"Empty", 7}, {"Missing", 7}};
  for (const TCase& C : Integers) EXPECT_EQ(P.ReadInteger("Qrcode", C.Key, 7), C.Expected) << C.Key;
  EXPECT_EQ(P.ReadString("QRCODE", "Quoted", "x"), "1.5");
  EXPECT_EQ(P.ReadString("QRCODE", "Empty", "x"), "");
  EXPECT_EQ(P.ReadString("QRCODE", "Missing", "x"), "x");
  EXPECT_EQ(P.ReadString("QRCODE", "Late", "first section only"), "first section only");
  EXPECT_TRUE(P.ReadBool("QRCODE", "Version", false));
  EXPECT_TRUE(P.ReadBool("QRCODE", "Empty", true));
  EXPECT_EQ(TProfile(Path.string() + ".missing").ReadInteger("QRCODE", "Version", 3), 3);
  std::filesystem::remove(Path);
}

TEST(Profile, DeferredWritesAreOneRewrite) {
  const auto Path = TempFile("deferred.ini", "[A]\nk=1\n");
  TProfile P(Path);
  P.Defer();
  P.WriteInteger("A", "k", 2);
  P.WriteString("B", "x", "y");
  EXPECT_EQ(FileText(Path), "[A]\nk=1\n") << "held until Flush";
  P.Flush();
  EXPECT_EQ(FileText(Path), "[A]\nk=2\n\n[B]\nx=y\n");
  // After Flush each write saves again at once.
  P.WriteInteger("A", "k", 3);
  EXPECT_EQ(FileText(Path), "[A]\nk=3\n\n[B]\nx=y\n");
  std::filesystem::remove(Path);
}

TEST(Profile, LongValuesAreCut) {
  const auto Path = TempFile("long.ini", "[S]\nK=" + std::string(3000, 'v') + "\n");
  EXPECT_EQ(TProfile(Path).ReadString("S", "K", "").size(), 2047u);
  std::filesystem::remove(Path);
}

TEST(Profile, WritesReplaceOnlyTheirKey) {
  const auto Path = TempFile("write.ini", "[A]\nk=1\n;note\n\n[B]\nx=2");
  TProfile P(Path);
  P.WriteInteger("a", "K", 5);
  P.WriteString("A", "New", "v");
  P.WriteBool("C", "Flag", true);
  EXPECT_EQ(FileText(Path), "[A]\nK=5\nNew=v\n;note\n\n[B]\nx=2\n\n[C]\nFlag=1");
  EXPECT_FALSE(std::filesystem::exists(Path.string() + ".tmp"));
  std::filesystem::remove(Path);
}

TEST(TextFile, RoundTripsEveryEncoding) {
  for (TTextEncoding Encoding :
       {TTextEncoding::Default8Bit, TTextEncoding::UTF8, TTextEncoding::UTF16LE, TTextEncoding::UTF16BE}) {
    const std::u16string Text = u"日本\r\n\U0001F600 x\r\n";
    const TTextFileContent Back = DecodeText(EncodeText(Text, Encoding));
    EXPECT_EQ(Back.Text, Text);
    // A text the default code page cannot hold is kept whole as UTF-8 with its mark.
    const bool Held = Encoding != TTextEncoding::Default8Bit || ToAnsiExact(Text);
    EXPECT_EQ(Back.Encoding, Held ? Encoding : TTextEncoding::UTF8);
  }
  // Bytes that are no UTF-8 survive a round trip unchanged.
  const std::string Bytes = "\x80\xFF ok \xC3\x28 \xED\xA0\x80";
  EXPECT_EQ(EncodeText(DecodeText(Bytes).Text, TTextEncoding::Default8Bit), Bytes);
  EXPECT_EQ(DecodeText("a\rb\nc\r\n").Text, u"a\r\nb\r\nc\r\n");
}

TEST(TextFile, ShiftJisWithoutAMarkIsReadAsItsCharacters) {
  // 会議室A in Shift JIS is no UTF-8: read as its characters on every
  // system, and written back byte for byte.
  const std::string ShiftJIS =
      "\x89\xEF\x8B\x63\x8E\xBA"
      "A\r\n";
  const TTextFileContent Read = DecodeText(ShiftJIS);
  EXPECT_EQ(Read.Text, u"会議室A\r\n");
  EXPECT_EQ(EncodeText(Read.Text, Read.Encoding), ShiftJIS);
  // Edited with a character Shift JIS lacks, the text goes whole to UTF-8 with its mark.
  EXPECT_EQ(EncodeText(u"会議室🏢", Read.Encoding), "\xEF\xBB\xBF" + TextToBytes(u"会議室🏢"));
  // Bytes Shift JIS reads only as other bytes (an NEC-selected IBM
  // extension, 0xED40) are kept as they are.
  const std::string Duplicate = "\xED\x40";
  EXPECT_EQ(EncodeText(DecodeText(Duplicate).Text, DecodeText(Duplicate).Encoding), Duplicate);
}
