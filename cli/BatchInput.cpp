#include "cli/BatchInput.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "qrcode/TextCodec.h"

namespace {

// The file's bytes as UTF-8: a UTF-8 mark dropped; UTF-16 with its mark
// converted (an unpaired surrogate or an odd last byte becomes U+FFFD).
std::string AsUtf8(std::string_view Bytes) {
  if (Bytes.starts_with("\xEF\xBB\xBF")) return std::string(Bytes.substr(3));
  const bool Little = Bytes.starts_with("\xFF\xFE");
  if (!Little && !Bytes.starts_with("\xFE\xFF")) return std::string(Bytes);
  std::u16string Units;
  Units.reserve(Bytes.size() / 2);
  for (std::size_t I = 2; I + 1 < Bytes.size(); I += 2) {
    const auto First = static_cast<unsigned char>(Bytes[I]);
    const auto Second = static_cast<unsigned char>(Bytes[I + 1]);
    Units.push_back(static_cast<char16_t>(Little ? (Second << 8 | First) : (First << 8 | Second)));
  }
  if (Bytes.size() % 2 != 0) Units.push_back(u'\xFFFD');
  return UTF16ToUTF8(Units);
}

bool IsBlank(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 33; });
}

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && static_cast<unsigned char>(Text.front()) < 33) Text.remove_prefix(1);
  while (!Text.empty() && static_cast<unsigned char>(Text.back()) < 33) Text.remove_suffix(1);
  return Text;
}

std::string Lowered(std::string_view Text) {
  std::string Out(Text);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Out;
}

// One record of the file: its fields as bytes, or what is wrong with it.
struct TRecord {
  std::int32_t Line = 0;
  std::vector<std::string> Fields;
  std::string Problem;
};

// Reads the text up to the end of the line at At (the LF consumed, a CR
// before it dropped).
std::string_view TakeLine(std::string_view Bytes, std::size_t& At, std::int32_t& Line) {
  const std::size_t End = std::min(Bytes.find('\n', At), Bytes.size());
  std::string_view Text = Bytes.substr(At, End - At);
  if (Text.ends_with('\r')) Text.remove_suffix(1);
  At = End < Bytes.size() ? End + 1 : End;
  ++Line;
  return Text;
}

// One CSV record from At: fields split at commas, quoted fields across line
// breaks. On a fault the rest of the physical line is skipped.
TRecord TakeCsvRecord(std::string_view Bytes, std::size_t& At, std::int32_t& Line) {
  TRecord Record;
  Record.Line = Line + 1;
  std::string Field;
  const auto EndsRecord = [&](std::size_t P) {
    return P >= Bytes.size() || Bytes[P] == '\n' || (Bytes[P] == '\r' && (P + 1 == Bytes.size() || Bytes[P + 1] == '\n'));
  };
  const auto Fail = [&](std::string Message) {
    Record.Problem = std::move(Message);
    TakeLine(Bytes, At, Line);
    return Record;
  };
  for (;;) {
    Field.clear();
    if (At < Bytes.size() && Bytes[At] == '"') {
      const std::int32_t Opened = Line + 1;
      ++At;
      for (;;) {
        if (At >= Bytes.size()) {
          Record.Problem = "a quoted field opened on line " + std::to_string(Opened) + " is not closed";
          Line += 1;
          return Record;
        }
        const char C = Bytes[At];
        if (C == '"' && At + 1 < Bytes.size() && Bytes[At + 1] == '"') {
          Field += '"';
          At += 2;
        } else if (C == '"') {
          ++At;
          break;
        } else {
          if (C == '\n') ++Line;
          Field += C;
          ++At;
        }
      }
      if (!EndsRecord(At) && Bytes[At] != ',') return Fail("a character follows a closing quote (write a quote as \"\")");
    } else {
      while (!EndsRecord(At) && Bytes[At] != ',') Field += Bytes[At++];
    }
    Record.Fields.push_back(Field);
    if (EndsRecord(At)) break;
    ++At;  // the comma
  }
  TakeLine(Bytes, At, Line);  // the rest is the line break
  return Record;
}

enum class TColumn { Name, Text, Level, Version };

// The columns the header names, or nothing when the first line is no header.
std::optional<std::vector<TColumn>> HeaderColumns(const TRecord& Header) {
  if (!Header.Problem.empty()) return std::nullopt;
  static constexpr std::array<std::pair<std::string_view, TColumn>, 4> Known = {
      {{"name", TColumn::Name}, {"text", TColumn::Text}, {"level", TColumn::Level}, {"version", TColumn::Version}}};
  std::vector<TColumn> Columns;
  for (const std::string& Field : Header.Fields) {
    const std::string Word = Lowered(Trimmed(Field));
    const auto Found = std::find_if(Known.begin(), Known.end(), [&](const auto& K) { return K.first == Word; });
    if (Found == Known.end() || std::find(Columns.begin(), Columns.end(), Found->second) != Columns.end())
      return std::nullopt;
    Columns.push_back(Found->second);
  }
  const auto Has = [&](TColumn C) { return std::find(Columns.begin(), Columns.end(), C) != Columns.end(); };
  if (!Has(TColumn::Name) || !Has(TColumn::Text)) return std::nullopt;
  return Columns;
}

bool ParseLevel(std::string_view Text, TErrorCorrectionOrdinal& Level) {
  static constexpr std::array<std::pair<char, TErrorCorrectionOrdinal>, 4> Levels = {
      {{'L', ecoL}, {'M', ecoM}, {'Q', ecoQ}, {'H', ecoH}}};
  if (Text.size() != 1) return false;
  const char Upper = (Text[0] >= 'a' && Text[0] <= 'z') ? static_cast<char>(Text[0] - 'a' + 'A') : Text[0];
  for (const auto& [Letter, Ordinal] : Levels)
    if (Upper == Letter) {
      Level = Ordinal;
      return true;
    }
  return false;
}

bool ParseVersion(std::string_view Text, std::int32_t& Version) {
  std::int32_t Parsed = 0;
  const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Parsed);
  if (Text.empty() || Ec != std::errc() || Ptr != Text.data() + Text.size() || Parsed < 0 || Parsed > 40) return false;
  Version = Parsed;
  return true;
}

// Name and text as UTF-16; false when either is not UTF-8.
bool Decode(const std::string& Name, const std::string& Text, TBatchEntry& Entry) {
  std::optional<std::u16string> DecodedName = UTF8ToUTF16(Name);
  std::optional<std::u16string> DecodedText = UTF8ToUTF16(Text);
  if (!DecodedName || !DecodedText) return false;
  Entry.Name = std::move(*DecodedName);
  Entry.Text = std::move(*DecodedText);
  return true;
}

constexpr const char* NotUtf8 = "not valid UTF-8 (save the file as UTF-8)";

void ReadCsv(std::string_view Bytes, std::size_t At, std::int32_t Line, const std::vector<TColumn>& Columns,
             TBatchInput& Input) {
  while (At < Bytes.size()) {
    const TRecord Record = TakeCsvRecord(Bytes, At, Line);
    if (!Record.Problem.empty()) {
      Input.Problems.push_back({Record.Line, Record.Problem});
      continue;
    }
    if (std::all_of(Record.Fields.begin(), Record.Fields.end(), [](const std::string& F) { return IsBlank(F); }))
      continue;
    if (Record.Fields.size() > Columns.size()) {
      Input.Problems.push_back({Record.Line, std::to_string(Record.Fields.size()) + " fields, but the header names " +
                                                 std::to_string(Columns.size()) + " (quote a text with commas)"});
      continue;
    }
    std::string Name, Text, Level, Version;
    for (std::size_t I = 0; I < Record.Fields.size(); ++I) {
      switch (Columns[I]) {
        case TColumn::Name: Name = Record.Fields[I]; break;
        case TColumn::Text: Text = Record.Fields[I]; break;
        case TColumn::Level: Level = Trimmed(Record.Fields[I]); break;
        case TColumn::Version: Version = Trimmed(Record.Fields[I]); break;
      }
    }
    TBatchEntry Entry;
    Entry.Line = Record.Line;
    if (!Decode(Name, Text, Entry)) {
      Input.Problems.push_back({Record.Line, NotUtf8});
      continue;
    }
    if (!Level.empty()) {
      TErrorCorrectionOrdinal Ordinal = ecoM;
      if (!ParseLevel(Level, Ordinal)) {
        Input.Problems.push_back({Record.Line, "level '" + Level + "': expected L, M, Q or H"});
        continue;
      }
      Entry.Level = Ordinal;
    }
    if (!Version.empty() && !ParseVersion(Version, Entry.Version)) {
      Input.Problems.push_back({Record.Line, "version '" + Version + "': expected 1 to 40"});
      continue;
    }
    Input.Entries.push_back(std::move(Entry));
  }
}

void ReadTabbed(std::string_view Bytes, std::size_t At, std::int32_t Line, TBatchInput& Input) {
  while (At < Bytes.size()) {
    const std::string_view Text = TakeLine(Bytes, At, Line);
    if (IsBlank(Text)) continue;
    const std::size_t Tab = Text.find('\t');
    if (Tab == std::string_view::npos) {
      Input.Problems.push_back({Line, "no tab between the name and the text"});
      continue;
    }
    TBatchEntry Entry;
    Entry.Line = Line;
    if (!Decode(std::string(Text.substr(0, Tab)), std::string(Text.substr(Tab + 1)), Entry)) {
      Input.Problems.push_back({Line, NotUtf8});
      continue;
    }
    Input.Entries.push_back(std::move(Entry));
  }
}

}  // namespace

TBatchInput ReadBatch(std::string_view Raw) {
  const std::string Bytes = AsUtf8(Raw);
  TBatchInput Input;
  std::size_t At = 0;
  std::int32_t Line = 0;
  const TRecord First = TakeCsvRecord(Bytes, At, Line);
  if (const std::optional<std::vector<TColumn>> Columns = HeaderColumns(First)) {
    ReadCsv(Bytes, At, Line, *Columns, Input);
    return Input;
  }
  // No CSV header: tab-separated from the first line, which a header
  // "name<TAB>text" may still open.
  At = 0;
  Line = 0;
  std::size_t AfterFirst = 0;
  std::int32_t FirstLine = 0;
  const std::string_view FirstText = TakeLine(Bytes, AfterFirst, FirstLine);
  if (const std::size_t Tab = FirstText.find('\t'); Tab != std::string_view::npos &&
      Lowered(Trimmed(FirstText.substr(0, Tab))) == "name" && Lowered(Trimmed(FirstText.substr(Tab + 1))) == "text") {
    At = AfterFirst;
    Line = FirstLine;
  }
  ReadTabbed(Bytes, At, Line, Input);
  return Input;
}
