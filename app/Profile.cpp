#include "app/Profile.h"

#include "platform/ReplaceFile.h"
#include "platform/SystemReason.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t MaxValueLength = 2047;

// A line is looked at up to this many bytes; the rest of a longer one is
// copied as it is but not read.
constexpr std::size_t MaxLineLength = 64 * 1024;
constexpr std::size_t ChunkSize = 64 * 1024;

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

// A value as a string read gives it: one pair of enclosing quotes
// dropped, at most MaxValueLength bytes.
std::string StringValue(std::string_view Found) {
  if (Found.size() >= 2 && (Found.front() == '"' || Found.front() == '\'') && Found.back() == Found.front())
    Found = Found.substr(1, Found.size() - 2);
  return std::string(Found.substr(0, MaxValueLength));
}

std::string Lower(std::string_view Name) {
  std::string Out(Name);
  for (char& C : Out) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Out;
}

// What the whole file is like, for writing it again: its line breaks,
// whether it ends in one, its lines and whether the last is blank.
struct TShape {
  bool AnyCrLf = false, AnyLf = false, FinalBreak = true, LastBlank = true;
  std::size_t Lines = 0;
  std::string Break() const { return AnyCrLf || !AnyLf ? "\r\n" : "\n"; }
};

// The file opened for reading; nothing for a missing file or a folder
// (read as empty).
std::unique_ptr<std::ifstream> OpenToRead(const std::filesystem::path& Path) {
  std::error_code Error;
  if (!std::filesystem::is_regular_file(Path, Error)) return nullptr;
  auto File = std::make_unique<std::ifstream>(Path, std::ios::binary);
  if (!*File) return nullptr;
  return File;
}

// The bytes of File (nothing: an empty file) from its start, a chunk at a
// time, until OnChunk returns false. Raises std::system_error when reading
// fails part way, so that a save never writes a file cut short.
template <typename TChunk>
void ForEachChunk(std::ifstream* File, TChunk OnChunk) {
  if (!File) return;
  File->clear();
  File->seekg(0);
  std::string Chunk(ChunkSize, '\0');
  for (;;) {
    File->read(Chunk.data(), static_cast<std::streamsize>(Chunk.size()));
    const auto Got = static_cast<std::size_t>(File->gcount());
    if (Got == 0) break;
    if (!OnChunk(std::string_view(Chunk.data(), Got))) return;
  }
  if (File->bad()) throw std::system_error(EIO, std::generic_category(), "read");
}

// Each line of the file (split at LF, one CR before it dropped), up to
// MaxLineLength bytes of it, with its index, until OnLine returns false.
// Fills Shape when it reads the whole file.
template <typename TLine>
void ForEachLine(std::ifstream* File, TLine OnLine, TShape* Shape = nullptr) {
  std::string Line;  // a line begun in an earlier chunk
  std::size_t Index = 0;
  bool Open = false, Going = true, LastCr = false;
  const auto End = [&](std::string_view View) {
    if (View.size() > MaxLineLength) View = View.substr(0, MaxLineLength);
    if (!View.empty() && View.back() == '\r') View.remove_suffix(1);
    if (Shape) Shape->LastBlank = Trimmed(View).empty();
    Going = OnLine(View, Index++);
    Line.clear();
    Open = false;
  };
  ForEachChunk(File, [&](std::string_view Chunk) {
    std::size_t At = 0;
    while (Going && At < Chunk.size()) {
      const std::size_t Lf = Chunk.find('\n', At);
      if (Lf == std::string_view::npos) {
        Open = true;
        if (Line.size() <= MaxLineLength) Line.append(Chunk.substr(At, MaxLineLength + 1 - Line.size()));
        LastCr = Chunk.back() == '\r';
        break;
      }
      if (Shape) {
        Shape->AnyLf = true;
        Shape->AnyCrLf = Shape->AnyCrLf || (Lf > At ? Chunk[Lf - 1] == '\r' : LastCr);
      }
      LastCr = false;
      // A line wholly in this chunk is looked at where it lies.
      if (!Open) {
        End(Chunk.substr(At, Lf - At));
      } else {
        if (Line.size() <= MaxLineLength)
          Line.append(Chunk.substr(At, std::min(Lf - At, MaxLineLength + 1 - Line.size())));
        End(Line);
      }
      At = Lf + 1;
    }
    return Going;
  });
  if (!Going) return;
  if (Shape) Shape->FinalBreak = !Open;
  if (Open) End(Line);
  if (Shape) Shape->Lines = Index;
}

// Where a save's writes go in the file, from one look through it: for
// each written section (by lower-case name), whether the file has it, the
// line after its last key (or its name), and the line of each written key
// (SIZE_MAX: not in the file).
struct TPlace {
  bool Seen = false;
  std::size_t End = 0;
  std::map<std::string, std::size_t> Keys;  // lower-case key: its line
};
using TPlaces = std::map<std::string, TPlace>;  // by lower-case section name

TPlaces FindPlaces(std::ifstream* Source, const std::vector<TProfile::TWrite>& Writes, TShape& Shape) {
  TPlaces Places;
  for (const TProfile::TWrite& Write : Writes) Places[Lower(Write.Section)].Keys.emplace(Lower(Write.Key), SIZE_MAX);
  TPlace* Open = nullptr;  // the first section of a written one's name, while it is read
  ForEachLine(
      Source,
      [&](std::string_view Line, std::size_t Index) {
        std::string_view Name, LineKey, Value;
        if (SectionOf(Line, Name)) {
          Open = nullptr;
          if (const auto Found = Places.find(Lower(Name)); Found != Places.end() && !Found->second.Seen) {
            Open = &Found->second;
            Open->Seen = true;
            Open->End = Index + 1;
          }
          return true;
        }
        if (!Open || !KeyOf(Line, LineKey, Value)) return true;
        Open->End = Index + 1;
        if (const auto Key = Open->Keys.find(Lower(LineKey)); Key != Open->Keys.end() && Key->second == SIZE_MAX)
          Key->second = Index;
        return true;
      },
      &Shape);
  return Places;
}

// The writes in order, as lines replaced, lines put before a line of the
// file (Shape.Lines: after the last), or sections added at the end.
struct TPlan {
  struct TAdded {
    bool Blank;           // a blank line before its name
    std::string Section;  // lower case
    std::string Name;     // its line
    std::vector<std::string> Lines;
  };
  std::map<std::size_t, std::string> Replaced;
  std::map<std::size_t, std::vector<std::string>> Before;
  std::vector<TAdded> Added;
};

// A key written before in this save has its line already: the write
// replaces it there.
bool Rewrite(std::vector<std::string>& Lines, const std::string& Key, const std::string& Line) {
  for (std::string& Old : Lines) {
    std::string_view OldKey, Value;
    if (KeyOf(Old, OldKey, Value) && SameName(OldKey, Key)) {
      Old = Line;
      return true;
    }
  }
  return false;
}

TPlan PlanWrites(const std::vector<TProfile::TWrite>& Writes, TPlaces& Places, const TShape& Shape) {
  TPlan Plan;
  for (const TProfile::TWrite& Write : Writes) {
    const std::string Line = Write.Key + "=" + Write.Value, SectionKey = Lower(Write.Section);
    TPlace& Place = Places[SectionKey];
    if (const std::size_t KeyLine = Place.Keys[Lower(Write.Key)]; KeyLine != SIZE_MAX) {
      Plan.Replaced[KeyLine] = Line;
    } else if (Place.Seen) {
      std::vector<std::string>& Lines = Plan.Before[Place.End];
      if (!Rewrite(Lines, Write.Key, Line)) Lines.push_back(Line);
    } else {
      auto Into = std::find_if(Plan.Added.begin(), Plan.Added.end(),
                               [&](const TPlan::TAdded& A) { return A.Section == SectionKey; });
      if (Into == Plan.Added.end()) {
        const bool Blank =
            !Plan.Added.empty() || (Shape.Lines > 0 && (!Plan.Before[Shape.Lines].empty() || !Shape.LastBlank));
        Plan.Added.push_back({Blank, SectionKey, "[" + Write.Section + "]", {}});
        Into = Plan.Added.end() - 1;
      }
      if (!Rewrite(Into->Lines, Write.Key, Line)) Into->Lines.push_back(Line);
    }
  }
  return Plan;
}

// The file from Source with the plan carried out, to Out: its own lines
// copied a piece at a time, each CR before an LF dropped (the lines end in
// the file's break), replaced lines left out.
void CopyWithPlan(std::ifstream* Source, const TPlan& Plan, const TShape& Shape, const TPieceWrite& Out) {
  const std::string Break = Shape.Break();
  // Pieces gathered into chunks: a line's piece is no write of its own.
  std::string Pending;
  const auto Write = [&](std::string_view Piece) {
    Pending += Piece;
    if (Pending.size() >= ChunkSize) Out(std::exchange(Pending, {}));
  };
  bool First = true;
  const auto StartLine = [&] {
    if (!First) Write(Break);
    First = false;
  };
  const auto WholeLine = [&](std::string_view Line) {
    StartLine();
    Write(Line);
  };
  const auto Inserted = [&](std::size_t Index) {
    if (const auto Found = Plan.Before.find(Index); Found != Plan.Before.end())
      for (const std::string& Line : Found->second) WholeLine(Line);
  };
  std::size_t Index = 0;
  bool AtStart = true, Skipping = false, HeldCr = false;
  ForEachChunk(Source, [&](std::string_view Chunk) {
    std::size_t At = 0;
    while (At < Chunk.size()) {
      if (AtStart) {
        AtStart = false;
        Inserted(Index);
        const auto Found = Plan.Replaced.find(Index);
        Skipping = Found != Plan.Replaced.end();
        if (Skipping)
          WholeLine(Found->second);
        else
          StartLine();
      }
      const std::size_t Lf = Chunk.find('\n', At);
      const bool Ends = Lf != std::string_view::npos;
      std::string_view Piece = Chunk.substr(At, (Ends ? Lf : Chunk.size()) - At);
      if (!Skipping) {
        if (HeldCr && !(Piece.empty() && Ends)) Write("\r");
        HeldCr = false;
        if (!Piece.empty() && Piece.back() == '\r') {
          Piece.remove_suffix(1);
          HeldCr = !Ends;
        }
        Write(Piece);
      }
      if (!Ends) break;
      ++Index;
      AtStart = true;
      At = Lf + 1;
    }
    return true;
  });
  // A CR at the very end belongs to no line.
  Inserted(Shape.Lines);
  for (const TPlan::TAdded& Section : Plan.Added) {
    if (Section.Blank) WholeLine("");
    WholeLine(Section.Name);
    for (const std::string& Line : Section.Lines) WholeLine(Line);
  }
  if (!First && Shape.FinalBreak) Write(Break);
  Out(Pending);
}

}  // namespace

TProfile::TProfile(std::filesystem::path Path) : FPath(std::move(Path)), FReadPath(FPath) {}

TProfile::TProfile(std::filesystem::path Path, std::filesystem::path From)
    : FPath(std::move(Path)), FReadPath(std::move(From)) {}

std::optional<std::string> TProfile::PendingValue(const std::string& Section, const std::string& Key) const {
  // A held write is the key's line as the file will have it.
  for (auto Write = FPending.rbegin(); Write != FPending.rend(); ++Write) {
    std::string_view Name, LineKey, Value;
    const std::string Header = "[" + Write->Section + "]", Line = Write->Key + "=" + Write->Value;
    if (SectionOf(Header, Name) && SameName(Name, Section) && KeyOf(Line, LineKey, Value) && SameName(LineKey, Key))
      return std::string(Value);
  }
  return std::nullopt;
}

std::optional<std::string> TProfile::FindValue(const std::string& Section, const std::string& Key) const {
  if (std::optional<std::string> Held = PendingValue(Section, Key)) return Held;
  std::optional<std::string> Found;
  bool InSection = false;
  ForEachLine(OpenToRead(FReadPath).get(), [&](std::string_view Line, std::size_t) {
    std::string_view Name, LineKey, Value;
    if (SectionOf(Line, Name)) {
      if (InSection) return false;  // the first section of that name is the one read and written
      InSection = SameName(Name, Section);
      return true;
    }
    if (!InSection || !KeyOf(Line, LineKey, Value) || !SameName(LineKey, Key)) return true;
    Found = std::string(Value);
    return false;
  });
  return Found;
}

bool TProfile::HasKey(const std::string& Section, const std::string& Key) const {
  return FindValue(Section, Key).has_value();
}

std::vector<std::pair<std::string, std::string>> TProfile::ReadSection(const std::string& Section,
                                                                       std::size_t Most) const {
  std::vector<std::pair<std::string, std::string>> Keys;
  bool InSection = false;
  ForEachLine(OpenToRead(FReadPath).get(), [&](std::string_view Line, std::size_t) {
    std::string_view Name, LineKey, Value;
    if (SectionOf(Line, Name)) {
      if (InSection) return false;  // the first section of that name
      InSection = SameName(Name, Section);
      return true;
    }
    if (!InSection || !KeyOf(Line, LineKey, Value)) return true;
    for (const auto& [Seen, Ignored] : Keys)
      if (SameName(Seen, LineKey)) return true;
    Keys.emplace_back(std::string(LineKey), std::string(Value));
    return Keys.size() < Most;
  });
  // The values as a read gives them, held writes included.
  for (auto& [Key, Value] : Keys) {
    const std::optional<std::string> Held = PendingValue(Section, Key);
    Value = StringValue(Held ? *Held : Value);
  }
  return Keys;
}

std::string TProfile::ReadString(const std::string& Section, const std::string& Key, const std::string& Default) const {
  const std::optional<std::string> Found = FindValue(Section, Key);
  return Found ? StringValue(*Found) : Default;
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
  FPending.push_back({Section, Key, Value});
  if (!FDeferred) Flush();
}

void TProfile::Flush() {
  FDeferred = false;
  if (FPending.empty()) return;
  Save();
  FPending.clear();
}

void TProfile::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value) {
  WriteString(Section, Key, std::to_string(Value));
}

void TProfile::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
  WriteString(Section, Key, Value ? "1" : "0");
}

void TProfile::Save() {
  // The plan and the copy come from one open file: another program that
  // replaces the file meanwhile (a second window closing) replaces it
  // whole, never between the two.
  const std::unique_ptr<std::ifstream> Source = OpenToRead(FReadPath);
  TShape Shape;
  TPlaces Places = FindPlaces(Source.get(), FPending, Shape);
  const TPlan Plan = PlanWrites(FPending, Places, Shape);
  try {
    ReplaceFileWith(FPath, [&](const TPieceWrite& Out) { CopyWithPlan(Source.get(), Plan, Shape, Out); });
  } catch (const std::system_error& Error) {
    const std::u8string Name = FPath.u8string();
    throw EIniFileException(FailedWrite(std::string(Name.begin(), Name.end()), Error.code()));
  }
  FReadPath = FPath;
}
