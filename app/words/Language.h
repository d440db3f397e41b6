#pragma once
// Which language the window and the command line speak: Japanese for a
// user whose system speaks Japanese, English for everyone else, unless
// the user names one (the settings' [Language] UI, the command line's
// --lang).

#include <optional>
#include <string_view>

#include "app/words/Catalogue.h"

// "ja" or "en" in any case, blanks around ignored; nothing for anything else.
std::optional<TLanguage> LanguageNamed(std::string_view Name);

// Named if the user named one, else by the system's language code
// (platform/UserLanguage.h): "ja" is Japanese, anything else English.
TLanguage ChosenLanguage(std::optional<TLanguage> Named, std::string_view SystemLanguage);
