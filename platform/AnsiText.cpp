#include "platform/AnsiText.h"

std::optional<char32_t> FirstCharacterOutsideAnsi(const std::u16string& Text) {
  if (ToAnsiExact(Text)) return std::nullopt;
  for (std::size_t I = 0; I < Text.size();) {
    const bool Pair = I + 1 < Text.size() && Text[I] >= 0xD800 && Text[I] <= 0xDBFF && Text[I + 1] >= 0xDC00 &&
                      Text[I + 1] <= 0xDFFF;
    const std::size_t Units = Pair ? 2 : 1;
    if (!ToAnsiExact(Text.substr(I, Units)))
      return Pair ? 0x10000 + ((static_cast<char32_t>(Text[I]) - 0xD800) << 10) + (Text[I + 1] - 0xDC00u) : Text[I];
    I += Units;
  }
  return std::nullopt;
}
