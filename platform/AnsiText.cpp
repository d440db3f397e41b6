#include "platform/AnsiText.h"

#include <algorithm>

#include "text/TextCodec.h"

std::optional<char32_t> FirstCharacterOutsideAnsi(const std::u16string& Text) {
  if (ToAnsiExact(Text)) return std::nullopt;
  for (std::size_t I = 0; I < Text.size(); I += CharacterUnits(Text, I))
    if (!ToAnsiExact(Text.substr(I, CharacterUnits(Text, I)))) return CodePointAt(Text, I);
  return std::nullopt;
}

std::vector<char32_t> CharactersOutsideAnsi(const std::u16string& Text) {
  std::vector<char32_t> Lacking;
  if (ToAnsiExact(Text)) return Lacking;
  for (std::size_t I = 0; I < Text.size(); I += CharacterUnits(Text, I)) {
    const char32_t C = CodePointAt(Text, I);
    if (std::find(Lacking.begin(), Lacking.end(), C) == Lacking.end() &&
        !ToAnsiExact(Text.substr(I, CharacterUnits(Text, I))))
      Lacking.push_back(C);
  }
  return Lacking;
}
