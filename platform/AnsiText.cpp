/*
 * Tests the whole text first and goes through it character by character only when that test fails.
 */
#include "platform/AnsiText.h"

#include <algorithm>

#include "text/TextCodec.h"

std::vector<char32_t> CharactersOutsideAnsi(const std::u16string& Text) {
  std::vector<char32_t> Lacking;
  if (ToAnsiExact(Text)) return Lacking;
  for (std::size_t I = 0; I < Text.size(); I += CharacterUnits(Text, I)) {
    const char32_t C = CodePointAt(Text, I);
    // The linear search keeps the order of first places and spares a listed character a second
    // conversion.
    if (std::find(Lacking.begin(), Lacking.end(), C) == Lacking.end() &&
        !ToAnsiExact(Text.substr(I, CharacterUnits(Text, I))))
      Lacking.push_back(C);
  }
  return Lacking;
}
