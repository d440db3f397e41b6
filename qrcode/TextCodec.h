#pragma once
// Text conversions the library needs. Texts are UTF-16 code units.

#include <optional>
#include <string>

#include "qrcode/QRTypes.h"

// The UTF-8 form of Text. An unpaired surrogate becomes U+FFFD (EF BF BD).
std::string UTF16ToUTF8(const std::u16string& Text);

// Strict decoding: nullopt for anything that is not well-formed UTF-8
// (overlong forms, surrogates, values above U+10FFFF, truncated sequences).
std::optional<std::u16string> UTF8ToUTF16(const std::string& Bytes);

struct TShiftJISResult {
  std::string Bytes;  // the bytes converted so far
  bool Complete;      // false when a character has no Shift JIS form; Bytes ends before it
};
// Shift JIS as Windows code page 932 writes it.
TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text);
