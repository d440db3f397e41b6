#pragma once
// Shift JIS as Windows code page 932 holds it, the same on every system:
// for kanji and byte mode, and for the texts and names read back in it. The
// conversion is the platform's (iconv's CP932 here, the system's code page
// 932 on Windows), chosen by the build. A character code page 932 holds
// only as a look-alike (U+00A5 as 0x5C, U+2014 as 0x815C, U+301C as
// 0x8160) is not held: the conversion stops before it, on both systems.

#include <optional>
#include <string>
#include <string_view>

struct TShiftJISResult {
  std::string Bytes;  // the bytes converted so far
  bool Complete;      // false when a character has no Shift JIS form; Bytes ends before it
};
// Shift JIS as Windows code page 932 writes it, without look-alikes.
TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text);

// The text of Bytes read as code page 932; nothing when they are not valid
// there (a lone lead byte, an unassigned pair). Several byte pairs read as
// one character (NEC and IBM duplicates): the text need not write back to
// the same bytes.
std::optional<std::u16string> ShiftJISToUTF16(std::string_view Bytes);

// Whether Bytes, valid code page 932 and no valid UTF-8, were written as
// Shift JIS rather than as ISO-8859-1 (which they are also valid as). A
// byte of 0x80-0x9F decides for Shift JIS: those are control codes in
// ISO-8859-1, which no text holds, and the first byte of every hiragana,
// katakana and common kanji. Without one, the only Japanese text left is
// half-width katakana in words of their own (ﾃｽﾄ, ｺｰﾄﾞ 1); a double-byte
// character there (è and a letter make one), a katakana standing alone (£
// in £100) or one beside a Latin letter (Å in Ångström) is ISO-8859-1.
// Japanese text of second-level kanji alone reads as ISO-8859-1: rare.
bool LooksLikeShiftJIS(std::string_view Bytes);
