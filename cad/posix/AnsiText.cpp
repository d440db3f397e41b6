/*
 * Without an ANSI code page to ask for, the narrow text is UTF-8.
 */
#include "cad/AnsiText.h"

#include "qrcode/TextCodec.h"

std::string ToAnsi(const std::u16string& Text) { return UTF16ToUTF8(Text); }
