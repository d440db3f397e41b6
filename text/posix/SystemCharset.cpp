// Character sets through iconv.

#include <cstdint>

#include "text/SystemCharset.h"
#include "text/posix/Iconv.h"

std::optional<std::u16string> SystemCharsetToUTF16(const TSystemCharset& Charset, std::string_view Bytes) {
  const TIconv From("UTF-16LE", Charset.IconvName);
  if (!From.Valid()) return std::nullopt;
  if (Bytes.empty()) return std::u16string();
  // No character set this program names takes fewer than one byte per
  // UTF-16 unit pair: four bytes out per byte in is room enough.
  const std::optional<std::string> Converted = From.Convert(Bytes, Bytes.size() * 4 + 8);
  if (!Converted) return std::nullopt;
  const std::string& Out = *Converted;
  std::u16string Text(Out.size() / 2, u'\0');
  for (std::size_t I = 0; I < Text.size(); ++I)
    Text[I] =
        static_cast<char16_t>(static_cast<std::uint8_t>(Out[2 * I]) | (static_cast<std::uint8_t>(Out[2 * I + 1]) << 8));
  return Text;
}

bool SystemConverts(const TSystemCharset& Charset) { return TIconv("UTF-16LE", Charset.IconvName).Valid(); }
