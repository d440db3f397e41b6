/*
 * Reads a language name the user gave and settles which language to use; an empty result from
 * LanguageNamed is what sends ChosenLanguage on to the system's code.
 */
#include "app/words/Language.h"

#include <cctype>
#include <string>

std::optional<TLanguage> LanguageNamed(std::string_view Name) {
  const std::size_t First = Name.find_first_not_of(" \t");
  if (First == std::string_view::npos) return std::nullopt;
  Name = Name.substr(First, Name.find_last_not_of(" \t") - First + 1);
  std::string Lower(Name);
  // std::tolower is undefined for a negative char, so each byte goes through unsigned char first.
  for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  if (Lower == "ja") return TLanguage::Japanese;
  if (Lower == "en") return TLanguage::English;
  return std::nullopt;
}

TLanguage ChosenLanguage(std::optional<TLanguage> Named, std::string_view SystemLanguage) {
  if (Named) return *Named;
  return SystemLanguage == "ja" ? TLanguage::Japanese : TLanguage::English;
}
