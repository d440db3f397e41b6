#include "app/Profile.h"

#include "platform/ReplaceFile.h"
#include "platform/SystemReason.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t MaxValueLength = 2047;

// Lines are looked at without copies: a settings file of millions of lines
// is searched once per key.
std::string_view Trimmed(std::string_view Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string_view::npos) return {};
  const auto Last = Text.find_last_not_of(" \t");
  return Text.substr(First, Last - First + 1);
}

bool SameName(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
         });
}

// The section name of a "[name]" line, or false.
bool SectionOf(std::string_view Line, std::string_view& Name) {
  const std::string_view Text = Trimmed(Line);
  if (Text.size() < 2 || Text.front() != '[') return false;
  const auto Close = Text.find(']');
  if (Close == std::string_view::npos) return false;
  Name = Trimmed(Text.substr(1, Close - 1));
  return true;
}

// The key of a "key=value" line (not a comment), or false.
bool KeyOf(std::string_view Line, std::string_view& Key, std::string_view& Value) {
  const std::string_view Text = Trimmed(Line);
  if (Text.empty() || Text.front() == ';') return false;
  const auto Equals = Text.find('=');
  if (Equals == std::string_view::npos) return false;
  Key = Trimmed(Text.substr(0, Equals));
  Value = Trimmed(Text.substr(Equals + 1));
  return true;
}

std::string WithoutQuotes(std::string Value) {
  if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
    Value = Value.substr(1, Value.size() - 2);
  return Value;
}

}  // namespace

TProfile::TProfile(std::filesystem::path Path) : FPath(std::move(Path)) {
  std::ifstream File(FPath, std::ios::binary);
  if (!File) return;
  // A stream's failures (a folder at the path) read as an empty file.
  std::stringstream Content;
  Content << File.rdbuf();
  const std::string Text = std::move(Content).str();
  FLineBreak = Text.find("\r\n") != std::string::npos || Text.find('\n') == std::string::npos ? "\r\n" : "\n";
  FFinalBreak = Text.empty() || Text.back() == '\n';
  std::size_t Start = 0;
  while (Start < Text.size()) {
    auto End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    std::string_view Line(Text.data() + Start, End - Start);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    FLines.emplace_back(Line);
    Start = End + 1;
  }
}

int TProfile::FindKey(const std::string& Section, const std::string& Key, int* SectionEnd) const {
  bool InSection = false;
  int Found = -1;
  if (SectionEnd) *SectionEnd = -1;
  for (int I = 0; I < static_cast<int>(FLines.size()); ++I) {
    std::string_view Name, LineKey, Value;
    if (SectionOf(FLines[static_cast<std::size_t>(I)], Name)) {
      if (InSection) break;  // the first section of that name is the one read and written
      InSection = SameName(Name, Section);
      if (InSection && SectionEnd) *SectionEnd = I + 1;
      continue;
    }
    if (!InSection || !KeyOf(FLines[static_cast<std::size_t>(I)], LineKey, Value)) continue;
    if (SectionEnd) *SectionEnd = I + 1;
    if (Found < 0 && SameName(LineKey, Key)) Found = I;
  }
  return Found;
}

std::string TProfile::ReadString(const std::string& Section, const std::string& Key, const std::string& Default) const {
  const int Index = FindKey(Section, Key, nullptr);
  if (Index < 0) return Default;
  std::string_view LineKey, Found;
  KeyOf(FLines[static_cast<std::size_t>(Index)], LineKey, Found);
  std::string Value = WithoutQuotes(std::string(Found));
  if (Value.size() > MaxValueLength) Value.resize(MaxValueLength);
  return Value;
}

std::int32_t TProfile::ReadInteger(const std::string& Section, const std::string& Key, std::int32_t Default) const {
  std::string Text = ReadString(Section, Key, "");
  int Base = 10;
  if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
    Text = Text.substr(2);
    Base = 16;
  }
  if (Text.empty()) return Default;
  std::int32_t Value = 0;
  const char* Begin = Text.data();
  const char* End = Text.data() + Text.size();
  if (Base == 10 && *Begin == '+') ++Begin;
  const auto Result = std::from_chars(Begin, End, Value, Base);
  if (Result.ec != std::errc() || Result.ptr != End) return Default;
  return Value;
}

bool TProfile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const {
  return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TProfile::WriteString(const std::string& Section, const std::string& Key, const std::string& Value) {
  int SectionEnd = -1;
  const int Index = FindKey(Section, Key, &SectionEnd);
  const std::string Line = Key + "=" + Value;
  if (Index >= 0) {
    FLines[static_cast<std::size_t>(Index)] = Line;
  } else if (SectionEnd >= 0) {
    FLines.insert(FLines.begin() + SectionEnd, Line);
  } else {
    if (!FLines.empty() && !Trimmed(FLines.back()).empty()) FLines.emplace_back();
    FLines.push_back("[" + Section + "]");
    FLines.push_back(Line);
  }
  if (FDeferred)
    FChanged = true;
  else
    Save();
}

void TProfile::Flush() {
  FDeferred = false;
  if (std::exchange(FChanged, false)) Save();
}

void TProfile::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value) {
  WriteString(Section, Key, std::to_string(Value));
}

void TProfile::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
  WriteString(Section, Key, Value ? "1" : "0");
}

void TProfile::Save() const {
  std::string Text;
  for (std::size_t I = 0; I < FLines.size(); ++I) {
    Text += FLines[I];
    if (I + 1 < FLines.size() || FFinalBreak) Text += FLineBreak;
  }
  try {
    ReplaceFile(FPath, Text);
  } catch (const std::system_error& Error) {
    const std::u8string Name = FPath.u8string();
    throw EIniFileException(CannotWriteMessage(std::string(Name.begin(), Name.end()), Error.code()));
  }
}
