#include "app/words/Catalogue.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "text/TextCodec.h"

namespace {

constexpr std::size_t KindCount = static_cast<std::size_t>(TWord::Count);

std::atomic<TLanguage> Spoken{TLanguage::Japanese};

// A language's words by kind (null where it lacks one), built once.
const std::array<const char*, KindCount>& Table(TLanguage Language) {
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

const char* TextOf(TWord Kind, TLanguage Language) {
  const std::size_t At = static_cast<std::size_t>(Kind);
  if (At >= KindCount) return "";
  if (const char* Text = Table(Language)[At]) return Text;
  const char* Other = Table(Language == TLanguage::Japanese ? TLanguage::English : TLanguage::Japanese)[At];
  return Other ? Other : "";
}

template <typename TValues>
std::string Filled(std::string_view Text, const TValues& Values) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t At = 0; At < Text.size();) {
    if (Text.compare(At, 2, "{{") == 0) {
      Out += '{';
      At += 2;
      continue;
    }
    const std::size_t Close = Text[At] == '{' ? Text.find('}', At) : std::string_view::npos;
    if (Close != std::string_view::npos) {
      const std::string_view Name = Text.substr(At + 1, Close - At - 1);
      const auto Found =
          std::find_if(std::begin(Values), std::end(Values), [&](const auto& Value) { return Value.first == Name; });
      if (Found != std::end(Values)) {
        Out += Found->second;
        At = Close + 1;
        continue;
      }
    }
    Out += Text[At++];
  }
  return Out;
}

}  // namespace

TLanguage SpokenLanguage() { return Spoken.load(); }
void SetSpokenLanguage(TLanguage Language) { Spoken.store(Language); }

std::string Say(const TSaid& Said, TLanguage Language) { return Filled(TextOf(Said.Kind, Language), Said.Values); }

std::string Say(TWord Kind, std::initializer_list<std::pair<std::string, std::string>> Values, TLanguage Language) {
  return Filled(TextOf(Kind, Language), Values);
}

std::u16string SayWide(TWord Kind, std::initializer_list<std::pair<std::string, std::string>> Values,
                       TLanguage Language) {
  const std::string Text = Say(Kind, Values, Language);
  return UTF8ToUTF16(Text).value_or(Latin1ToUTF16(Text));
}
