/*
 * Derives a language code from locale variables read through the caller's lookup. The deciding
 * locale is picked first, and LANGUAGE is consulted only if that locale names a language.
 */
#include <cctype>
#include <string_view>

#include "platform/UserLanguage.h"

namespace {

// "ja_JP.UTF-8@euro" → "ja"; "" for the C and POSIX locales.
std::string LanguageOfLocale(std::string_view Locale) {
  // Without a separator End is npos, and substr keeps the whole text.
  const std::size_t End = Locale.find_first_of("_.@-");
  std::string Code(Locale.substr(0, End));
  for (char& C : Code) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  if (Code == "c" || Code == "posix") return {};
  return Code;
}

}  // namespace

std::string LanguageOfEnvironment(const std::function<std::optional<std::string>(const char* Name)>& Variable) {
  std::string Locale;
  for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> Value = Variable(Name);
    if (Value && !Value->empty()) {
      Locale = *Value;
      break;
    }
  }
  const std::string FromLocale = LanguageOfLocale(Locale);
  if (FromLocale.empty()) return {};
  // With LANG=de_DE.UTF-8 and LANGUAGE=fr:en the result is "fr"; with LANGUAGE=:en the first entry
  // is empty and "de" is returned.
  if (const std::optional<std::string> List = Variable("LANGUAGE"))
    if (const std::string First = LanguageOfLocale(List->substr(0, List->find(':'))); !First.empty()) return First;
  return FromLocale;
}
