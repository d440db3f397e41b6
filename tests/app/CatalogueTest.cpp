// The catalogue of words: every kind has its words once in each language,
// both languages take the same values, and the values go where named.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "app/words/Catalogue.h"
#include "app/words/Language.h"
#include "drawing/BlockScript.h"

namespace {

constexpr std::size_t KindCount = static_cast<std::size_t>(TWord::Count);

// The names of the values a text takes ("{name}"; "{{" is a brace).
std::set<std::string> ValueNames(const std::string& Text) {
  std::set<std::string> Names;
  for (std::size_t At = 0; At < Text.size(); ++At) {
    if (Text.compare(At, 2, "{{") == 0) {
      ++At;
      continue;
    }
    if (Text[At] != '{') continue;
    const std::size_t Close = Text.find('}', At);
    if (Close == std::string::npos) break;
    Names.insert(Text.substr(At + 1, Close - At - 1));
    At = Close;
  }
  return Names;
}

}  // namespace

TEST(Catalogue, EveryKindOnceInEachLanguageWithTheSameValues) {
  std::map<TLanguage, std::map<std::size_t, std::string>> Texts;
  for (const TLanguage Language : {TLanguage::Japanese, TLanguage::English}) {
    SCOPED_TRACE(Language == TLanguage::Japanese ? "Japanese" : "English");
    for (const TWordText& Word : WordsOf(Language)) {
      const std::size_t Kind = static_cast<std::size_t>(Word.Kind);
      ASSERT_LT(Kind, KindCount);
      ASSERT_NE(Word.Text, nullptr) << "kind " << Kind;
      EXPECT_TRUE(Texts[Language].emplace(Kind, Word.Text).second) << "kind " << Kind << " twice";
    }
    for (std::size_t Kind = 0; Kind < KindCount; ++Kind)
      EXPECT_TRUE(Texts[Language].count(Kind)) << "kind " << Kind << " has no words";
  }
  for (std::size_t Kind = 0; Kind < KindCount; ++Kind) {
    if (!Texts[TLanguage::Japanese].count(Kind) || !Texts[TLanguage::English].count(Kind)) continue;
    EXPECT_EQ(ValueNames(Texts[TLanguage::Japanese][Kind]), ValueNames(Texts[TLanguage::English][Kind]))
        << "kind " << Kind << ": " << Texts[TLanguage::Japanese][Kind] << " / " << Texts[TLanguage::English][Kind];
  }
}

TEST(Catalogue, ValuesGoWhereTheyAreNamed) {
  EXPECT_EQ(Say(TWord::InsertIntoTargetButton, {{"application", "ARES"}}, TLanguage::Japanese), "2. ARES へ挿入");
  EXPECT_EQ(Say(TWord::InsertIntoTargetButton, {{"application", "ARES"}}, TLanguage::English), "2. Insert into ARES");
  // A value holding braces is put in as it is, never read for names.
  EXPECT_EQ(Say(TSaid{TWord::DrawingProblemLine, {{"problem", "{problem} {{x}}"}}}, TLanguage::English),
            "Unreadable: {problem} {{x}}");
  // A value not given leaves its name as it stands; one given twice is
  // put in wherever named.
  EXPECT_EQ(
      Say(TWord::DrawingCodeLine,
          {{"name", "QR"}, {"version", "2"}, {"level", "M"}, {"side", "29"}, {"placements", "1"}}, TLanguage::English),
      "QR  2-M  29 x 29  inserted 1  {text}");
  EXPECT_EQ(SayWide(TWord::TextLabel, {}, TLanguage::Japanese), u"作成文字");
  EXPECT_EQ(Say(TWord::ListIndexOutOfRange, {{"index", "-1"}}, TLanguage::Japanese),
            "リストのインデックスが範囲を超えています (-1)");
  // The Japanese script's message is the design's own.
  EXPECT_EQ(SayWide(TWord::ScriptNotMade, {}, TLanguage::Japanese), DesignNotMadeMessage);
}

// A failure with its reason inside: each in the language spoken; a reason
// the system already words as we do is said once.
TEST(Catalogue, ReasonsInsideFailures) {
  const TSaid Full{TWord::CannotWrite,
                   {{"path", "/tmp/x.lsp"}},
                   {{"reason", TSaid{TWord::ReasonDiskFull, {{"system", "No space left on device"}}}}}};
  EXPECT_EQ(Say(Full, TLanguage::Japanese),
            "/tmp/x.lsp に書き込めません\nディスクに空きがありません (No space left on device)");
  EXPECT_EQ(Say(Full, TLanguage::English), "/tmp/x.lsp cannot be written\nThe disk is full (No space left on device)");
  const TSaid Japanese{TWord::ReasonAccessDenied, {{"system", "アクセスが拒否されました。"}}};
  EXPECT_EQ(Say(Japanese, TLanguage::Japanese), "アクセスが拒否されました。");
  EXPECT_EQ(Say(Japanese, TLanguage::English), "Access denied (アクセスが拒否されました。)");
  const TSaid Other{TWord::ReasonSystem, {{"system", "Stale file handle"}}};
  EXPECT_EQ(Say(Other, TLanguage::Japanese), "Stale file handle");
  // A failure said as a kind, any other exception by its own text.
  EXPECT_EQ(Explained(ESaid(Full), TLanguage::English), Say(Full, TLanguage::English));
  EXPECT_EQ(Explained(std::runtime_error("plain"), TLanguage::Japanese), "plain");
}

TEST(Language, NamedOrBySystem) {
  struct TCase {
    const char* Setting;
    const char* System;
    TLanguage Spoken;
  };
  const TCase Cases[] = {
      {"", "ja", TLanguage::Japanese},
      {"", "en", TLanguage::English},
      {"", "", TLanguage::English},
      {"", "de", TLanguage::English},
      {"en", "ja", TLanguage::English},
      {" EN ", "ja", TLanguage::English},
      {"ja", "fr", TLanguage::Japanese},
      {"Ja", "", TLanguage::Japanese},
      // A value that names no language the program speaks is no choice.
      {"de", "ja", TLanguage::Japanese},
      {"english", "ja", TLanguage::Japanese},
      {"jp", "en", TLanguage::English},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(ChosenLanguage(LanguageNamed(C.Setting), C.System), C.Spoken)
        << "UI=" << C.Setting << ", system " << C.System;
}
