#pragma once
// The character sets ECI designators name (AIM ECI assignments, as
// ISO/IEC 18004 refers to them), and the bytes of a byte segment read in
// one: the sets with tables of their own here (ISO-8859-1, UTF-8, UTF-16,
// UTF-32, US-ASCII, Shift JIS as code page 932), the others through the
// system (text/SystemCharset.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/SystemCharset.h"

enum class TEciKind { Latin1, UTF8, ShiftJIS, ASCII, UTF16BE, UTF16LE, UTF32BE, UTF32LE, System, Binary };

struct TEciCharset {
  std::int32_t Designator;
  const char* Name;  // as the assignments name it: "ISO-8859-5", "Big5"
  TEciKind Kind;
  TSystemCharset System;  // for TEciKind::System
};

// The assignment of Designator; nothing for a number no character set is
// assigned to (14, 19, 36 and above but 170 and 899).
const TEciCharset* EciCharsetOf(std::int32_t Designator);

// What became of Bytes in Charset.
enum class TEciDecoding { Read, NotValid, NotConverted };
struct TEciText {
  std::u16string Text;  // where they could not be read: ASCII bytes as such, others U+FFFD each
                        // (in UTF-16 and UTF-32 every byte U+FFFD)
  TEciDecoding How = TEciDecoding::Read;
};
TEciText DecodeEci(const TEciCharset& Charset, std::string_view Bytes);
