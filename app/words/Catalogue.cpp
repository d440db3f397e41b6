/*
 * Turns a kind of text and its named values into a finished sentence in one language. Each call
 * takes the same path: TextOf picks the template from a table indexed by kind, and Filled copies
 * it while putting the values in, calling ValueInForm for the marked forms. Say for a TSaid first
 * says the nested texts, so they arrive as plain values; the wide forms convert the result to
 * UTF-16. The shared state is the spoken language, an atomic, and the tables, which do not change
 * once built.
 */
#include "app/words/Catalogue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include "text/TextCodec.h"

namespace {

constexpr std::size_t KindCount = static_cast<std::size_t>(TWord::Count);

std::atomic<TLanguage> Spoken{TLanguage::Japanese};

// A language's words by kind (null where it lacks one), built once.
const std::array<const char*, KindCount>& Table(TLanguage Language) {
  // Rows are placed by their Kind, so the order of a word table is free; of two rows with one kind
  // the later wins. Function-local statics are initialised once even when several threads arrive
  // together, and the first call builds both languages.
  static const auto Build = [](TLanguage Of) {
    std::array<const char*, KindCount> Texts{};
    for (const TWordText& Word : WordsOf(Of))
      if (static_cast<std::size_t>(Word.Kind) < KindCount) Texts[static_cast<std::size_t>(Word.Kind)] = Word.Text;
    return Texts;
  };
  static const std::array<const char*, KindCount> Japanese = Build(TLanguage::Japanese);
  static const std::array<const char*, KindCount> English = Build(TLanguage::English);
  return Language == TLanguage::Japanese ? Japanese : English;
}

// Never returns null: a kind out of range, or one that neither language has, gives an empty text,
// so callers can build a string from it directly.
const char* TextOf(TWord Kind, TLanguage Language) {
  const std::size_t At = static_cast<std::size_t>(Kind);
  if (At >= KindCount) return "";
  if (const char* Text = Table(Language)[At]) return Text;
  const char* Other = Table(Language == TLanguage::Japanese ? TLanguage::English : TLanguage::Japanese)[At];
  return Other ? Other : "";
}

// Declared ahead because Filled and ValueInForm call each other.
std::string Filled(std::string_view Text, const auto& Values, TLanguage Language);

// A character as a message names it: a tab by its name, any other as given.
std::string NamedCharacter(const std::string& Character, TLanguage Language) {
  return Character == "\t" ? std::string(TextOf(TWord::TabCharacter, Language)) : Character;
}

// A value with its form: "name!" one character named, "name*" characters
// parted by U+001F each named and quoted, the language's separator
// between them; else the value as it is.
std::string ValueInForm(std::string_view Name, const std::string& Value, TLanguage Language) {
  if (Name.ends_with('!')) return NamedCharacter(Value, Language);
  if (!Name.ends_with('*')) return Value;
  std::string Out;
  // "a", U+001F, tab comes out in English as "a", "tab" with each item quoted. The last item ends
  // at the end of Value, where the loop returns; an empty Value still gives one quoted empty item.
  for (std::size_t At = 0;;) {
    const std::size_t End = std::min(Value.find('\x1f', At), Value.size());
    if (!Out.empty()) Out += TextOf(TWord::ListSeparator, Language);
    const std::vector<std::pair<std::string, std::string>> One = {
        {"character", NamedCharacter(Value.substr(At, End - At), Language)}};
    Out += Filled(TextOf(TWord::QuotedCharacter, Language), One, Language);
    if (End == Value.size()) return Out;
    At = End + 1;
  }
}

std::string Filled(std::string_view Text, const auto& Values, TLanguage Language) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t At = 0; At < Text.size();) {
    // Tested before the names, so "{{name}" gives "{name}" as plain text. At the last character
    // compare sees only what is left and does not run past the end.
    if (Text.compare(At, 2, "{{") == 0) {
      Out += '{';
      At += 2;
      continue;
    }
    const std::size_t Close = Text[At] == '{' ? Text.find('}', At) : std::string_view::npos;
    if (Close != std::string_view::npos) {
      const std::string_view Name = Text.substr(At + 1, Close - At - 1);
      const std::string_view Bare = Name.ends_with('!') || Name.ends_with('*') ? Name.substr(0, Name.size() - 1) : Name;
      // The form mark is off the name here: {character!} looks up "character". The first value of
      // that name wins.
      const auto Found =
          std::find_if(std::begin(Values), std::end(Values), [&](const auto& Value) { return Value.first == Bare; });
      if (Found != std::end(Values)) {
        // The value goes straight to Out and is not scanned again, so braces in a user's text or a
        // path stay as they are.
        Out += ValueInForm(Name, Found->second, Language);
        At = Close + 1;
        continue;
      }
    }
    // Also reached by a brace that is never closed or whose name has no value: it is copied, and
    // the scan goes on right behind it.
    Out += Text[At++];
  }
  return Out;
}

}  // namespace

TLanguage SpokenLanguage() { return Spoken.load(); }
void SetSpokenLanguage(TLanguage Language) { Spoken.store(Language); }

std::string Say(const TSaid& Said, TLanguage Language) {
  std::vector<std::pair<std::string, std::string>> Values = Said.Values;
  for (const auto& [Name, Inner] : Said.Inner) Values.emplace_back(Name, Say(Inner, Language));
  // Relies on the order of TWord: the kinds from ReasonAccessDenied up to, but not including,
  // ReasonSystem count as reasons with words of our own.
  if (Said.Kind >= TWord::ReasonAccessDenied && Said.Kind < TWord::ReasonSystem) {
    // A reason the system already words as we do (a Windows in the
    // language spoken) is said once: the system's words alone.
    const std::string_view Text = TextOf(Said.Kind, Language);
    // "Access denied ({system})" is cut to "Access denied". A system text "Access denied." starts
    // with that and is returned alone, while "Permission denied" gives "Access denied (Permission
    // denied)". A template without the suffix is compared whole.
    const std::string_view Ours = Text.substr(0, Text.find(" ({system})"));
    for (const auto& [Name, Value] : Values)
      if (Name == "system" && Value.starts_with(Ours)) return Value;
  }
  return Filled(TextOf(Said.Kind, Language), Values, Language);
}

std::string Say(TWord Kind, std::initializer_list<std::pair<std::string, std::string>> Values, TLanguage Language) {
  return Filled(TextOf(Kind, Language), Values, Language);
}

std::u16string SayWide(TWord Kind, std::initializer_list<std::pair<std::string, std::string>> Values,
                       TLanguage Language) {
  const std::string Text = Say(Kind, Values, Language);
  // Text that does not convert as UTF-8 is taken as Latin-1, so the user still gets a message.
  return UTF8ToUTF16(Text).value_or(Latin1ToUTF16(Text));
}

std::u16string SayWide(const TSaid& Said, TLanguage Language) {
  const std::string Text = Say(Said, Language);
  return UTF8ToUTF16(Text).value_or(Latin1ToUTF16(Text));
}

std::string Explained(const std::exception& Error, TLanguage Language) {
  if (const auto* Said = dynamic_cast<const ESaid*>(&Error)) return Say(Said->Said(), Language);
  return Error.what();
}
