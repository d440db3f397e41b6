#pragma once
// Windows-1252, the code page Windows writes Western European text in (a
// spreadsheet's CSV in Europe and America): ISO-8859-1 with printable
// characters in 0x80-0x9F. Also what "ISO-8859-1" means for a file, as web
// browsers take it: nobody writes the C1 control codes that ISO-8859-1
// has there.

#include <optional>
#include <string>
#include <string_view>

// Bytes as Windows-1252: each byte one character. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// codes of their value, as Windows converts them.
std::u16string Windows1252ToUTF16(std::string_view Bytes);

// Text as Windows-1252 bytes; nothing when a character has no byte there
// (the five unassigned bytes are no characters' either).
std::optional<std::string> UTF16ToWindows1252(std::u16string_view Text);
