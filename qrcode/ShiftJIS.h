#pragma once
// Shift JIS (Windows code page 932) for kanji mode. The conversion is the
// platform's: iconv here, code page 932 of the system on Windows, chosen by
// the build. A character without a Shift JIS form is never replaced by a
// look-alike: the conversion stops before it.

#include <string>

struct TShiftJISResult {
  std::string Bytes;  // the bytes converted so far
  bool Complete;      // false when a character has no Shift JIS form; Bytes ends before it
};
// Shift JIS as Windows code page 932 writes it.
TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text);
