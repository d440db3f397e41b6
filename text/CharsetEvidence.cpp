#include "text/CharsetEvidence.h"

#include <cstddef>
#include <optional>
#include <string>

#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

bool IsAsciiLetter(char16_t C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }

// Characters only Japanese text holds: kana, the ideographic punctuation
// and the full-width forms of ASCII.
bool IsKanaOrFullWidth(char16_t C) {
  return (C >= 0x3000 && C <= 0x30FF) || (C >= 0xFF01 && C <= 0xFF60) || (C >= 0xFFE0 && C <= 0xFFE6);
}
bool IsKanji(char16_t C) {
  return (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0x3400 && C <= 0x4DBF) || (C >= 0xF900 && C <= 0xFAFF);
}
bool IsHalfWidthKatakana(char16_t C) { return C >= 0xFF61 && C <= 0xFF9F; }

// The byte of a half-width katakana in Shift JIS, which is also its byte in
// Windows-1252: a letter there (À-ß without ×) or a sign (¡-¿).
bool IsWesternLetterByte(char16_t C) {
  const auto Byte = static_cast<unsigned>(C - 0xFF61 + 0xA1);
  return Byte >= 0xC0 && Byte != 0xD7;
}

struct TRunWeight {
  std::int64_t Japanese = 0, Western = 0;
};

// What one run of characters beyond ASCII in a Shift JIS reading says, by
// what it holds and whether a Latin letter touches it.
TRunWeight Weigh(std::u16string_view Run, bool GluedBefore, bool GluedAfter) {
  const bool Glued = GluedBefore || GluedAfter;
  bool Kana = false, Kanji = false, HalfWidth = false, Other = false, AllLetters = true;
  for (char16_t C : Run) {
    if (IsKanaOrFullWidth(C))
      Kana = true;
    else if (IsKanji(C))
      Kanji = true;
    else if (IsHalfWidthKatakana(C)) {
      HalfWidth = true;
      AllLetters = AllLetters && IsWesternLetterByte(C);
    } else
      Other = true;
  }
  // Kana, and kanji side by side, come of Western text hardly ever: its
  // bytes make a kanji of an accented letter or a typographic sign and the
  // byte after it, rarely twice in a row.
  // A kanji between two Latin letters is an accented letter inside a word
  // (Crème as Cr鑪e); one touching a letter on one side is Japanese only
  // when others stand beside it (会議室A, not Don稚t).
  if (Kana) return {2, 0};
  if (Kanji && !Other) {
    if (GluedBefore && GluedAfter) return {0, 2};
    if (Run.size() >= 2) return Glued ? TRunWeight{1, 0} : TRunWeight{2, 0};
    return Glued ? TRunWeight{0, 1} : TRunWeight{1, 0};
  }
  if (Kanji) return Glued ? TRunWeight{0, 1} : TRunWeight{1, 0};
  if (Other) return Glued ? TRunWeight{0, 1} : TRunWeight{};
  // Half-width katakana alone: a Western word of capitals (ÄÖÜ), a sign
  // standing alone (£ in £100, © 2024) or anything touching a letter reads
  // better as Windows-1252; Japanese words mix the signs' bytes with the
  // letters' (ｺｰﾄﾞ is º°ÄÞ there).
  if (HalfWidth && (Glued || Run.size() == 1 || AllLetters)) return {0, 1};
  return {1, 0};
}

}  // namespace

void TCharsetEvidence::Add(std::string_view Line) {
  bool High = false;
  for (char C : Line) High = High || static_cast<unsigned char>(C) >= 0x80;
  if (!High) return;
  FAny = true;

  // A run of bytes UTF-8 cannot take is one fault: a character cut short
  // counts once, whatever its length.
  char32_t CodePoint;
  bool InFault = false;
  for (std::size_t I = 0, Length = 1; I < Line.size(); I += Length) {
    const bool Good = DecodeUTF8Sequence(Line, I, CodePoint, Length);
    if (!Good) Length = 1;
    if (!Good && !InFault) ++FUtf8Faults;
    if (Good && Length > 1) ++FUtf8Sequences;
    InFault = !Good;
  }
  // Bytes Windows-1252 leaves unassigned are in no Western text; in Shift
  // JIS 0x81 leads the ideographic punctuation, the others kanji.
  for (char C : Line) {
    const auto B = static_cast<unsigned char>(C);
    if (B == 0x81 || B == 0x8D || B == 0x8F || B == 0x90 || B == 0x9D) ++FJapanese;
  }

  // Code page 932's own additions (NEC's selection under 0xED-0xEE, IBM's
  // under 0xFA-0xFC, the user's under 0xF0-0xF9) are rare in Japanese text;
  // Western í, î and ú to ÿ make them.
  for (std::size_t I = 0; I < Line.size(); ++I) {
    const auto B = static_cast<unsigned char>(Line[I]);
    if (B < 0x80 || (B >= 0xA1 && B <= 0xDF)) continue;
    if (B == 0xED || B == 0xEE || B >= 0xF0) ++FWestern;
    ++I;
  }

  const std::optional<std::u16string> Read = ShiftJISToUTF16(Line);
  if (!Read) {
    FWestern += 2;
    return;
  }
  const std::u16string& Text = *Read;
  for (std::size_t I = 0; I < Text.size();) {
    if (Text[I] < 0x80) {
      ++I;
      continue;
    }
    std::size_t End = I;
    while (End < Text.size() && Text[End] >= 0x80) ++End;
    const TRunWeight Weight = Weigh(std::u16string_view(Text).substr(I, End - I), I > 0 && IsAsciiLetter(Text[I - 1]),
                                    End < Text.size() && IsAsciiLetter(Text[End]));
    FJapanese += Weight.Japanese;
    FWestern += Weight.Western;
    I = End;
  }
}

TByteCharset TCharsetEvidence::Decide() const {
  if (FUtf8Faults == 0 || FUtf8Sequences > FUtf8Faults) return TByteCharset::UTF8;
  return FJapanese > FWestern ? TByteCharset::ShiftJIS : TByteCharset::Windows1252;
}
