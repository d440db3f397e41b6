// The settings file read and written a line at a time, against a model that
// holds the whole file as lines (the way the profile routines are usually
// described): on random files of sections, keys, comments, blank lines, LF,
// CR LF and lone CRs, every read gives the model's value and every save the
// model's bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/Profile.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

namespace {

std::string Trim(const std::string& Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// A file's text on one line: CR and LF shown as \r and \n.
std::string Shown(const std::string& Text) {
  std::string Out;
  for (const char C : Text) Out += C == '\r' ? "\\r" : C == '\n' ? "\\n" : std::string(1, C);
  return Out;
}

bool Same(std::string A, std::string B) {
  for (std::string* S : {&A, &B})
    for (char& C : *S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return A == B;
}

// The file as a list of lines: split at LF, a CR before it dropped; joined
// again with CR LF unless the file has LF and no CR LF.
class TModel {
 public:
  explicit TModel(const std::string& Text) {
    Break = Text.find("\r\n") != std::string::npos || Text.find('\n') == std::string::npos ? "\r\n" : "\n";
    Final = Text.empty() || Text.back() == '\n';
    for (std::size_t Start = 0; Start < Text.size();) {
      std::size_t End = Text.find('\n', Start);
      if (End == std::string::npos) End = Text.size();
      std::string Line = Text.substr(Start, End - Start);
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      Lines.push_back(Line);
      Start = End + 1;
    }
  }
  // The value ReadString gives: one pair of enclosing quotes dropped.
  std::optional<std::string> Read(const std::string& S, const std::string& K) const {
    std::size_t End;
    const std::size_t I = Find(S, K, End);
    std::string LineKey, Value;
    if (I == None || !Key(Lines[I], LineKey, Value)) return std::nullopt;
    if (Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0])
      Value = Value.substr(1, Value.size() - 2);
    return Value;
  }
  // The keys of the section (each first line of a key) with their values.
  std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& S) const {
    std::vector<std::pair<std::string, std::string>> Out;
    bool In = false;
    for (const std::string& Line : Lines) {
      std::string Name, LineKey, Value;
      if (Section(Line, Name)) {
        if (In) break;
        In = Same(Name, S);
        continue;
      }
      if (!In || !Key(Line, LineKey, Value)) continue;
      if (std::none_of(Out.begin(), Out.end(), [&](const auto& Seen) { return Same(Seen.first, LineKey); }))
        Out.emplace_back(LineKey, *Read(S, LineKey));
    }
    return Out;
  }
  void Write(const std::string& S, const std::string& K, const std::string& V) {
    std::size_t End;
    const std::size_t I = Find(S, K, End);
    if (I != None) {
      Lines[I] = K + "=" + V;
    } else if (End != None) {
      Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(End), K + "=" + V);
    } else {
      if (!Lines.empty() && !Trim(Lines.back()).empty()) Lines.emplace_back();
      Lines.push_back("[" + S + "]");
      Lines.push_back(K + "=" + V);
    }
  }
  std::string Text() const {
    std::string Out;
    for (std::size_t I = 0; I < Lines.size(); ++I) Out += Lines[I] + (I + 1 < Lines.size() || Final ? Break : "");
    return Out;
  }

 private:
  static constexpr std::size_t None = std::string::npos;
  static bool Section(const std::string& Line, std::string& Name) {
    const std::string T = Trim(Line);
    if (T.size() < 2 || T[0] != '[' || T.find(']') == std::string::npos) return false;
    Name = Trim(T.substr(1, T.find(']') - 1));
    return true;
  }
  static bool Key(const std::string& Line, std::string& Key, std::string& Value) {
    const std::string T = Trim(Line);
    if (T.empty() || T[0] == ';' || T.find('=') == std::string::npos) return false;
    Key = Trim(T.substr(0, T.find('=')));
    Value = Trim(T.substr(T.find('=') + 1));
    return true;
  }
  // The first section of that name is the one read and written.
  std::size_t Find(const std::string& S, const std::string& K, std::size_t& End) const {
    bool In = false;
    std::size_t Found = None;
    End = None;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
      std::string Name, LineKey, Value;
      if (Section(Lines[I], Name)) {
        if (In) break;
        In = Same(Name, S);
        if (In) End = I + 1;
        continue;
      }
      if (!In || !Key(Lines[I], LineKey, Value)) continue;
      End = I + 1;
      if (Found == None && Same(LineKey, K)) Found = I;
    }
    return Found;
  }
  std::vector<std::string> Lines;
  std::string Break;
  bool Final = true;
};

}  // namespace

TEST(ProfileModel, RandomFilesReadAndWriteAsTheModelDoes) {
  const unsigned Seed = 20261216;
  std::mt19937 Random(Seed);
  const auto Pick = [&](const std::vector<std::string>& From) { return From[Random() % From.size()]; };
  const std::vector<std::string> Pieces = {"[A]", "[a]", " [B] ", "[C", "k=1", "K = 2", "x=\"q\"", ";k=3",
                                           "",    "  ",  "k",     "j=", "=v",  "[B]x",  "k=1\r",   "\r"};
  const std::vector<std::string> Breaks = {"\n", "\r\n", "\n", "\r"};
  const std::vector<std::string> Sections = {"A", "a", "B", "C", "D"}, Keys = {"k", "K", "x", "j", "n"};
  const TTempDirectory Temporary("qrcode-profile-model");
  const auto Path = Temporary.Path() / "qrcode.ini";
  for (int Round = 0; Round < 400; ++Round) {
    SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(Round));
    std::string Text;
    for (int Line = static_cast<int>(Random() % 9); Line > 0; --Line) Text += Pick(Pieces) + Pick(Breaks);
    if (Random() % 3 == 0 && !Text.empty()) Text.pop_back();
    if (Random() % 5 == 0) Text.clear();
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
    TModel Model(Text);  // a file read once, its lines held
    TProfile Profile(Path);
    const bool Deferred = Random() % 2 == 0;
    if (Deferred) Profile.Defer();
    bool Wrote = false;
    std::string Steps = Deferred ? "deferred:" : "at once:";
    for (int Step = static_cast<int>(Random() % 6); Step > 0; --Step) {
      const std::string S = Pick(Sections), K = Pick(Keys);
      if (Random() % 3 == 0) {
        EXPECT_EQ(Profile.HasKey(S, K), Model.Read(S, K).has_value()) << Shown(Text);
        EXPECT_EQ(Profile.ReadString(S, K, "?"), Model.Read(S, K).value_or("?")) << Shown(Text);
        // A section lists the keys the file has (held writes give their values).
        if (!Deferred || !Wrote) {
          EXPECT_EQ(Profile.ReadSection(S, 100), Model.ReadSection(S)) << Shown(Text);
        }
        continue;
      }
      const std::string V = std::to_string(Random() % 100);
      // A write saved at once starts from the file as it is then.
      if (!Deferred) Model = TModel(FileText(Path));
      Profile.WriteString(S, K, V);
      Model.Write(S, K, V);
      Wrote = true;
      Steps += " " + S + "." + K + "=" + V;
      if (!Deferred) {
        ASSERT_EQ(Shown(FileText(Path)), Shown(Model.Text())) << "from: " << Shown(Text) << ", " << Steps;
      }
    }
    Profile.Flush();
    // Without a write the file is left as it was.
    ASSERT_EQ(Shown(FileText(Path)), Shown(Wrote ? Model.Text() : Text)) << "from: " << Shown(Text) << ", " << Steps;
  }
}
