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
