/*
 * Converts between Windows-1252 bytes and UTF-16 through one table for 0x80-0x9F, indexed by the
 * byte when decoding and searched when encoding; bytes outside that range equal their code units.
 */
#include "text/Windows1252.h"

#include <algorithm>
#include <iterator>

namespace {

// Windows-1252, bytes 0x80-0x9F (Microsoft's bestfit table for code page
// 1252); the unassigned bytes keep their own value.
constexpr char16_t High[32] = {
    u'\u20AC', 0x0081,    u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0x008D,    u'\u017D', 0x008F,
    0x0090,    u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0x009D,    u'\u017E', u'\u0178',
};

}  // namespace

std::u16string Windows1252ToUTF16(std::string_view Bytes) {
  std::u16string Out(Bytes.size(), u'\0');
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    // Where char is signed, 0x80 would be negative and miss the table's range.
    const auto B = static_cast<unsigned char>(Bytes[I]);
    Out[I] = B >= 0x80 && B <= 0x9F ? High[B - 0x80] : static_cast<char16_t>(B);
  }
  return Out;
}

std::optional<std::string> UTF16ToWindows1252(std::u16string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (char16_t C : Text) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) {
      Out.push_back(static_cast<char>(C));
      continue;
    }
    const char16_t* Found = std::find(std::begin(High), std::end(High), C);
    // The search does find 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the table holds as themselves; C
    // < 0x100 refuses them.
    if (Found == std::end(High) || C < 0x100) return std::nullopt;
    // The position gives the byte: U+2122 is entry 25, so 0x99.
    Out.push_back(static_cast<char>(0x80 + (Found - std::begin(High))));
  }
  return Out;
}
