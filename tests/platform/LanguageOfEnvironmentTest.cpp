// The user's language from the environment, as gettext takes it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/UserLanguage.h"

TEST(LanguageOfEnvironment, LocaleThenLanguageList) {
  struct TCase {
    std::map<std::string, std::string> Variables;
    const char* Language;
  };
  const TCase Cases[] = {
      {{}, ""},
      {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{{"LANG", "POSIX"}}, ""},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "de_DE@euro"}}, "de"},
      // LC_ALL before LC_MESSAGES before LANG; an empty one is not set.
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}}, "ja"},
      // LANGUAGE's first entry where a locale is set, never in the C locale.
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, "ja"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_GB:ja"}}, "en"},
      {{{"LANG", "C"}, {"LANGUAGE", "ja"}}, ""},
      {{{"LANGUAGE", "ja"}}, ""},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}}, "ja"},
      {{{"LANG", "JA_JP"}}, "ja"},
  };
  for (const TCase& C : Cases) {
    std::string Shown;
    for (const auto& [Name, Value] : C.Variables) Shown += Name + "=" + Value + " ";
    EXPECT_EQ(LanguageOfEnvironment([&](const char* Name) -> std::optional<std::string> {
                const auto Found = C.Variables.find(Name);
                if (Found == C.Variables.end()) return std::nullopt;
                return Found->second;
              }),
              C.Language)
        << Shown;
  }
}
