/*
 * Takes UTF-8 as the ANSI code page, so all three conversions go through the UTF codec.
 */
#include "platform/AnsiText.h"

#include "text/TextCodec.h"

std::string ToAnsi(const std::u16string& Text) { return UTF16ToUTF8(Text); }

std::optional<std::string> ToAnsiExact(const std::u16string& Text) { return UTF16ToUTF8(Text); }

std::optional<std::u16string> FromAnsiExact(std::string_view Bytes) { return UTF8ToUTF16(std::string(Bytes)); }
