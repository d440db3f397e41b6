/*
 * Pins down what the conversions do with input they can't map: writing UTF-8 substitutes, reading
 * it refuses the whole text, and Shift JIS stops, keeping the bytes so far.
 */
#include <gtest/gtest.h>

#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

TEST(TextCodec, UTF16ToUTF8) {
  struct TCase {
    const char* Why;
    std::u16string In;
    std::string Out;
  };
  // An unpaired surrogate becomes U+FFFD, the bytes EF BF BD, and the text after it still
  // converts.
  const TCase Cases[] = {
      {"ASCII", u"Az", "Az"},
      {"two bytes", u"\u00E9", "\xC3\xA9"},
      {"three bytes", u"日", "日"},
      {"a surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"an unpaired high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'},
       "a\xEF\xBF\xBD"
       "b"},
      {"an unpaired low surrogate", std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
      {"a high surrogate at the end", std::u16string{char16_t(0xD83D)}, "\xEF\xBF\xBD"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(UTF16ToUTF8(C.In), C.Out) << C.Why;
}

TEST(TextCodec, UTF8ToUTF16IsStrict) {
  EXPECT_EQ(UTF8ToUTF16("a\xE6\x97\xA5\xF0\x9F\x98\x80"), std::u16string(u"a日\U0001F600"));
  EXPECT_EQ(UTF8ToUTF16(""), std::u16string());
  // In order: a missing trail byte, a trail without a lead, an overlong slash, the surrogate
  // U+D800, U+110000 past the last code point, a byte UTF-8 never uses, a three-byte form cut
  // short.
  const char* const Bad[] = {"\xC3", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xE6\x97"};
  for (const char* B : Bad) EXPECT_FALSE(UTF8ToUTF16(B)) << "bytes " << ::testing::PrintToString(std::string(B));
}

TEST(TextCodec, ShiftJIS) {
  const TShiftJISResult Kanji = UTF16ToShiftJIS(u"点茗A");
  EXPECT_TRUE(Kanji.Complete);
  EXPECT_EQ(Kanji.Bytes,
            "\x93\x5F\xE4\xAA"
            "A");
  const TShiftJISResult Stopped = UTF16ToShiftJIS(u"点\U0001F600茗");
  EXPECT_FALSE(Stopped.Complete);
  EXPECT_EQ(Stopped.Bytes, "\x93\x5F");
}

TEST(TextCodec, CharactersOfUtf16AndLatin1) {
  const std::u16string Text = u"a\U0001F600b\xD800";  // a pair, and a lone high surrogate at the end
  // Positions count UTF-16 units, not characters: the pair fills units 1 and 2, so the lone
  // surrogate is at 4.
  EXPECT_EQ(CodePointCount(Text), 4u);
  EXPECT_EQ(CharacterUnits(Text, 1), 2u);
  EXPECT_EQ(CodePointAt(Text, 1), U'\U0001F600');
  EXPECT_EQ(CharacterUnits(Text, 4), 1u);
  EXPECT_EQ(CodePointAt(Text, 4), char32_t{0xD800});
  EXPECT_EQ(Latin1ToUTF16("caf\xE9"), u"caf\u00E9");
}
