// The text of byte segments without a designator: European text written as
// ISO-8859-1 (the standard's default, our encoder's encoding 3, other
// tools') and Japanese text written as Shift JIS by phones and tools, each
// read as it was written.

#include <gtest/gtest.h>

#include "qrcode/EciCharsets.h"
#include "qrcode/ReadingText.h"
#include "text/TextCodec.h"

namespace {

TGridReading BytesOnly(const std::string& Bytes) {
  TGridReading Reading;
  Reading.Segments.push_back({qmByte, static_cast<std::int32_t>(Bytes.size()), Bytes});
  return Reading;
}

struct TCase {
  const char* Bytes;
  const char* Text;  // UTF-8
  const char* Why;
};

}  // namespace

TEST(ReadingText, Latin1AndShiftJISWithoutADesignator) {
  const TCase Cases[] = {
      // ISO-8859-1: no byte of 0x80-0x9F (control codes there), and a
      // double-byte character, a lone katakana or one beside a letter.
      {"Cr\xE8me br\xFBl\xE9"
       "e",
       "Crème brûlée", "è and a letter make a kanji of the second level"},
      {"\xC5ngstr\xF6m \xD6l", "Ångström Öl", "a katakana before a letter, ö and a letter a user-defined character"},
      {"\xA3"
       "100 \xB1"
       "5\xB0",
       "£100 ±5°", "every katakana stands alone"},
      {"Gr\xF6\xDF"
       "e",
       "Größe", "ö and ß a user-defined character"},
      {"Z\xFCrich", "Zürich", "ü and a letter an IBM extension"},
      {"caf\xE9", "café", "a first byte at the end: no Shift JIS"},
      {"\xBD \xD7 \xBC", "½ × ¼", "lone katakana"},
      {"\xA9 2026 M\xFCller", "© 2026 Müller", "a lone katakana, an IBM extension"},
      // Shift JIS.
      {"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", "こんにちは", "hiragana: first bytes 0x82"},
      {"\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67", "日本語テキスト", "kanji and katakana"},
      {"\x93\x8C\x8B\x9E\x93\x73\x90\xE7\x91\xE3\x93\x63\x8B\xE6 1-1", "東京都千代田区 1-1", "kanji beside ASCII"},
      {"\xC3\xBD\xC4", "ﾃｽﾄ", "half-width katakana in a word of their own"},
      {"\xBA\xB0\xC4\xDE 123", "ｺｰﾄﾞ 123", "a katakana word beside digits"},
      {"\x87\x40 \x81\x9B", "① ○", "NEC special characters: first bytes 0x87 and 0x81"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    EXPECT_EQ(UTF16ToUTF8(ReadingText(BytesOnly(C.Bytes))), C.Text);
  }
}

TEST(ReadingText, KanjiSegmentsMakeTheBytesBesideThemShiftJIS) {
  // 品番 in kanji mode, then ｱ alone in byte mode: read alone, ｱ would be ±.
  TGridReading Reading;
  Reading.Segments.push_back({qmKanji, 2, "\x95\x69\x94\xD4"});
  Reading.Segments.push_back({qmByte, 1, "\xB1"});
  EXPECT_EQ(UTF16ToUTF8(ReadingText(Reading)), "品番ｱ");
  EXPECT_EQ(UTF16ToUTF8(ReadingText(BytesOnly("\xB1"))), "±");
}

TEST(ReadingText, ADesignatorDecides) {
  TGridReading Reading;
  Reading.Segments.push_back({qmECI, 20, ""});
  Reading.Segments.push_back({qmByte, 1, "\xB1"});
  EXPECT_EQ(UTF16ToUTF8(ReadingText(Reading)), "ｱ");
  Reading.Segments[0].Count = 3;
  Reading.Segments[1].Bytes = "\x82\xA0";
  EXPECT_EQ(UTF16ToUTF8(ReadingText(Reading)), "\xC2\x82\xC2\xA0");
}

namespace {

TGridReading Designated(std::int32_t Designator, std::vector<std::string> Parts) {
  TGridReading Reading;
  Reading.Segments.push_back({qmECI, Designator, ""});
  for (std::string& Part : Parts)
    Reading.Segments.push_back({qmByte, static_cast<std::int32_t>(Part.size()), std::move(Part)});
  return Reading;
}

}  // namespace

// Every character set the assignments name, through this program's own
// tables or the system's; the bytes from Python's codecs. A set the system
// cannot convert (Windows has no ISO-8859-10) is said, never guessed.
TEST(ReadingText, EveryAssignedCharacterSet) {
  struct TEci {
    std::int32_t Designator;
    std::string Bytes;
    const char* Text;
  };
  const TEci Cases[] = {
      {7, "\xBF\xE0\xD8\xD2\xD5\xE2", "Привет"},
      {4, "\xA3\xF3\x64\xBC\x20\xAF\xF3\xB3\xE6", "Łódź Żółć"},
      {17, "\x50\x72\x69\x78\x20\x35\x20\xA4", "Prix 5 €"},
      {12, "\xAF\xBB", "Ŋŧ"},
      {22, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {28, "\xC1\x63\xC5\xE9", "繁體"},
      {30, "\xC7\xD1\xB1\xB9\xBE\xEE", "한국어"},
      {29, "\xBC\xF2\xCC\xE5\x95\x32\x82\x36", "简体𠀀"},
      {32, "\xBC\xF2\xCC\xE5\x95\x32\x82\x36", "简体𠀀"},
      {25, std::string("\x00\x61\x00\xE9\xD8\x3D\xDE\x42", 8), "aé🙂"},
      {33, std::string("\x61\x00\xE9\x00\x3D\xD8\x42\xDE", 8), "aé🙂"},
      {34, std::string("\x00\x00\x00\x61\x00\x00\x00\xE9\x00\x01\xF6\x42", 12), "aé🙂"},
      {35, std::string("\x61\x00\x00\x00\xE9\x00\x00\x00\x42\xF6\x01\x00", 12), "aé🙂"},
      {2, "\xAB\xB0", "½░"},
      {27, "plain", "plain"},
  };
  for (const TEci& C : Cases) {
    SCOPED_TRACE(C.Designator);
    const TReadText Read = ReadTextOf(Designated(C.Designator, {C.Bytes}));
    const TEciCharset* Charset = EciCharsetOf(C.Designator);
    ASSERT_NE(Charset, nullptr);
    if (Charset->Kind == TEciKind::System && !SystemConverts(Charset->System)) {
      EXPECT_EQ(Read.Faults.size(), 1u);
      std::u16string Shown;
      for (char B : C.Bytes) Shown += static_cast<unsigned char>(B) < 0x80 ? static_cast<char16_t>(B) : u'\uFFFD';
      EXPECT_EQ(Read.Text, Shown) << "ASCII as such, every other byte U+FFFD";
      continue;
    }
    EXPECT_EQ(UTF16ToUTF8(Read.Text), C.Text);
    EXPECT_TRUE(Read.Faults.empty());
  }
}

TEST(ReadingText, WhatCannotBeReadIsSaidNotGuessed) {
  struct TFaulty {
    const char* Why;
    TGridReading Reading;
    const char* Text;
    TTextFaultKind Kind;
    std::int32_t Designator;
  };
  const TFaulty Cases[] = {
      {"a byte US-ASCII lacks", Designated(27, {"caf\xE9"}), "caf\uFFFD", TTextFaultKind::NotValid, 27},
      {"UTF-8 cut short", Designated(26, {"Gr\xC3"}), "Gr\uFFFD", TTextFaultKind::NotValid, 26},
      {"UTF-16 of an odd length", Designated(25, {std::string("\x00\x61\x00", 3)}), "\uFFFD\uFFFD\uFFFD",
       TTextFaultKind::NotValid, 25},
      {"a number no set is assigned to", Designated(14, {"ab\xE9"}), "ab\u00E9", TTextFaultKind::Unassigned, 14},
  };
  for (const TFaulty& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TReadText Read = ReadTextOf(C.Reading);
    EXPECT_EQ(UTF16ToUTF8(Read.Text), C.Text);
    ASSERT_EQ(Read.Faults.size(), 1u);
    EXPECT_EQ(Read.Faults[0].Kind, C.Kind);
    EXPECT_EQ(Read.Faults[0].Designator, C.Designator);
  }
}

// Byte segments in a row are decoded together: a character cut between
// two (as structured append cuts a message) reads whole.
TEST(ReadingText, ACharacterCutBetweenSegmentsReadsWhole) {
  EXPECT_EQ(UTF16ToUTF8(ReadingText(Designated(26, {"\xE9\x83", "\xA8\xE5\xB1", "\x8B"}))), "部屋");
  EXPECT_EQ(UTF16ToUTF8(ReadingText(Designated(20, {"\x95", "\x94\x89\xAE"}))), "部屋");
}
