/*
 * Feeds the process's environment variables to LanguageOfEnvironment.
 */
#include "platform/UserLanguage.h"

#include <cstdlib>

std::string UserInterfaceLanguage() {
  return LanguageOfEnvironment([](const char* Name) -> std::optional<std::string> {
    const char* Value = std::getenv(Name);
    // Building a std::string from a null pointer is undefined, so unset is answered first.
    if (!Value) return std::nullopt;
    return std::string(Value);
  });
}
