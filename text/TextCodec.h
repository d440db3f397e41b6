#pragma once
// Text conversions between UTF-16 (code units), UTF-8 and ISO-8859-1, for
// every part of the program: the QR library, the system services, the DXF
// writer and everything above them. Knows nothing of QR.

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 form of Text. An unpaired surrogate becomes U+FFFD (EF BF BD).
std::string UTF16ToUTF8(const std::u16string& Text);

// Strict decoding: nullopt for anything that is not well-formed UTF-8
// (overlong forms, surrogates, values above U+10FFFF, truncated sequences).
std::optional<std::u16string> UTF8ToUTF16(const std::string& Bytes);

// Bytes as ISO-8859-1: each byte the code unit of its value.
std::u16string Latin1ToUTF16(std::string_view Bytes);

// Characters (code points) of Text: a surrogate pair is one.
std::size_t CodePointCount(std::u16string_view Text);
// The code units of the character at Text[Index] (Index < size): 2 for a
// surrogate pair, else 1.
std::size_t CharacterUnits(std::u16string_view Text, std::size_t Index);
// The code point at Text[Index]: a pair's, or the code unit itself.
char32_t CodePointAt(std::u16string_view Text, std::size_t Index);

// The building blocks of the conversions, for other codecs of the program.
// Appends the UTF-8 form of one code point.
void AppendUTF8(std::string& Out, char32_t CodePoint);
// Appends one code point as UTF-16 (a surrogate pair above U+FFFF).
void AppendUTF16(std::u16string& Out, char32_t CodePoint);
// Decodes the well-formed UTF-8 sequence at Bytes[Index]; false (and
// nothing set) when the bytes there are not one.
bool DecodeUTF8Sequence(std::string_view Bytes, std::size_t Index, char32_t& CodePoint, std::size_t& Length);
