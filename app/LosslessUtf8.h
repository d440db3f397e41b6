#pragma once
// UTF-8 bytes as UTF-16 text and back, without losing a byte. A byte that
// is not part of a valid UTF-8 sequence is held as the code unit
// U+DC80 + (byte - 0x80), an unpaired surrogate that valid UTF-8 can never
// produce (shown as a replacement character), and is written back as that
// same byte; so bytes that are not UTF-8 (Latin-1, Shift JIS) return
// unchanged when the text is not edited.

#include <string>
#include <string_view>

std::u16string BytesToText(std::string_view Bytes);
// Escaped code units become their bytes again; any other unpaired
// surrogate becomes U+FFFD.
std::string TextToBytes(const std::u16string& Text);
// Whether Text holds a byte kept by BytesToText.
bool HasKeptBytes(const std::u16string& Text);
