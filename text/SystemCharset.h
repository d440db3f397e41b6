#pragma once
// Character sets the system converts: iconv here, the code pages on
// Windows, chosen by the build. For the character sets a file or a symbol
// names that this program has no table of its own for.

#include <optional>
#include <string>
#include <string_view>

struct TSystemCharset {
  const char* IconvName;  // as iconv knows it
  unsigned CodePage;      // as Windows knows it; 0 where Windows has none
};

// Bytes as UTF-16; nothing when they are not valid in Charset (a byte the
// set leaves unassigned, a sequence cut short) or the system cannot
// convert the set at all (SystemConverts says which).
std::optional<std::u16string> SystemCharsetToUTF16(const TSystemCharset& Charset, std::string_view Bytes);

// Whether the system can convert from Charset.
bool SystemConverts(const TSystemCharset& Charset);
