#include "platform/AnsiText.h"

#include "qrcode/TextCodec.h"

std::optional<char32_t> FirstCharacterOutsideAnsi(const std::u16string& Text) {
  if (ToAnsiExact(Text)) return std::nullopt;
  for (std::size_t I = 0; I < Text.size(); I += CharacterUnits(Text, I))
    if (!ToAnsiExact(Text.substr(I, CharacterUnits(Text, I)))) return CodePointAt(Text, I);
  return std::nullopt;
}
