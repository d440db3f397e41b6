#pragma once
// The catalogue of words: each kind of text (text/Words.h) once per
// language, with its values put in. The window and the command line speak
// one language each, chosen once at start (Language.h).

#include <cstdint>
#include <initializer_list>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "text/Words.h"

enum class TLanguage : std::uint8_t { Japanese, English };

// One language's words: every kind once, in any order.
struct TWordText {
  TWord Kind;
  const char* Text;  // UTF-8, values as {name}, "{{" for a brace
};
// One table per language.
std::span<const TWordText> JapaneseWords();
std::span<const TWordText> EnglishWords();
inline std::span<const TWordText> WordsOf(TLanguage Language) {
  return Language == TLanguage::Japanese ? JapaneseWords() : EnglishWords();
}

// The language the process speaks (Japanese until set).
TLanguage SpokenLanguage();
void SetSpokenLanguage(TLanguage Language);

// Kind's words in Language with Said's values put in: each {name} its
// value, a name without a value left as it stands, "{{" one brace;
// {name!} a character (a tab by its name), {name*} characters parted by
// U+001F, each named and quoted, the language's separator between them. A kind
// the language lacks (a fault the catalogue's test finds) gives the
// other language's words.
std::string Say(const TSaid& Said, TLanguage Language = SpokenLanguage());
std::string Say(TWord Kind, std::initializer_list<std::pair<std::string, std::string>> Values = {},
                TLanguage Language = SpokenLanguage());
// The same as UTF-16, for the window's controls.
std::u16string SayWide(const TSaid& Said, TLanguage Language = SpokenLanguage());
std::u16string SayWide(TWord Kind, std::initializer_list<std::pair<std::string, std::string>> Values = {},
                       TLanguage Language = SpokenLanguage());

// What a failure says to the user: an ESaid's kind in Language, any
// other exception's own text.
std::string Explained(const std::exception& Error, TLanguage Language = SpokenLanguage());
