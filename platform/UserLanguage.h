#pragma once
// The language the user has chosen for programs' interfaces, as the system
// keeps it: on Windows the user's UI language, elsewhere the environment's
// (LanguageOfEnvironment).

#include <functional>
#include <optional>
#include <string>

// The language's ISO 639 code in lower case ("ja", "en", "de"); empty when
// the system names none (the C locale).
std::string UserInterfaceLanguage();

// The environment's language as gettext takes it: the messages' locale is
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; in
// the C or POSIX locale (or none) there is no language; otherwise the
// first entry of LANGUAGE (a list separated by colons) if it has one, else
// the locale's. Variable gives a variable's value, nothing when unset.
std::string LanguageOfEnvironment(const std::function<std::optional<std::string>(const char* Name)>& Variable);
