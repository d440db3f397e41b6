// The text of byte segments without a designator: European text written as
// ISO-8859-1 (the standard's default, our encoder's encoding 3, other
// tools') and Japanese text written as Shift JIS by phones and tools, each
// read as it was written.

#include <gtest/gtest.h>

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
