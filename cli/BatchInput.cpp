#include "cli/BatchInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <functional>
#include <istream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "text/CharsetEvidence.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"
#include "text/Windows1252.h"

namespace {

bool HasUtf16Mark(std::string_view Bytes) { return Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF"); }

// UTF-16 bytes behind their mark as UTF-8. An unpaired surrogate, or an odd
// last byte, becomes a byte no UTF-8 holds (0xFF), so that its line is
// refused instead of changed.
std::string Utf16AsUtf8(std::string_view Bytes) {
  const bool Little = Bytes.starts_with("\xFF\xFE");
  std::u16string Units;
  Units.reserve(Bytes.size() / 2);
  for (std::size_t I = 2; I + 1 < Bytes.size(); I += 2) {
    const auto First = static_cast<unsigned char>(Bytes[I]);
    const auto Second = static_cast<unsigned char>(Bytes[I + 1]);
    Units.push_back(static_cast<char16_t>(Little ? (Second << 8 | First) : (First << 8 | Second)));
  }
  std::string Out;
  Out.reserve(Units.size() * 2);
  for (std::size_t I = 0; I < Units.size(); ++I) {
    const char16_t U = Units[I];
    const bool High = U >= 0xD800 && U <= 0xDBFF, Low = U >= 0xDC00 && U <= 0xDFFF;
    if (High && I + 1 < Units.size() && Units[I + 1] >= 0xDC00 && Units[I + 1] <= 0xDFFF) {
      AppendUTF8(Out, 0x10000 + ((static_cast<char32_t>(U) - 0xD800) << 10) + (Units[I + 1] - 0xDC00u));
      ++I;
    } else if (High || Low) {
      Out += '\xFF';
    } else {
      AppendUTF8(Out, U);
    }
  }
  if (Bytes.size() % 2 != 0) Out += '\xFF';
  return Out;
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
    return P >= Bytes.size() || Bytes[P] == '\n' ||
           (Bytes[P] == '\r' && (P + 1 == Bytes.size() || Bytes[P + 1] == '\n'));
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
      if (!EndsRecord(At) && Bytes[At] != ',')
        return Fail("a character follows a closing quote (write a quote as \"\")");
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

// What is wrong with a first line that names only columns we know but is no
// header we can use (a column named twice, no name or no text column);
// nothing for a good header and for a line that is no header at all.
std::optional<std::string> HeaderProblem(const TRecord& Header) {
  if (!Header.Problem.empty() || Header.Fields.size() < 2) return std::nullopt;
  std::vector<std::string> Words;
  for (const std::string& Field : Header.Fields) {
    Words.push_back(Lowered(Trimmed(Field)));
    if (Words.back() != "name" && Words.back() != "text" && Words.back() != "level" && Words.back() != "version")
      return std::nullopt;
  }
  for (std::size_t I = 0; I < Words.size(); ++I)
    if (std::find(Words.begin(), Words.begin() + static_cast<std::ptrdiff_t>(I), Words[I]) !=
        Words.begin() + static_cast<std::ptrdiff_t>(I))
      return "the header names the column '" + Words[I] + "' twice";
  for (const char* Needed : {"name", "text"})
    if (std::find(Words.begin(), Words.end(), Needed) == Words.end())
      return std::string("the header names no '") + Needed + "' column";
  return std::nullopt;
}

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

bool IsAscii(std::string_view Bytes) {
  return std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

// What a file's bytes are: given by the caller, said by a byte-order mark,
// or decided at the first name or text that is not ASCII on the evidence of
// every line from there to the end (TCharsetEvidence). Survey gathers that
// evidence for a first name and text.
struct TFileCharset {
  std::optional<TByteCharset> Set;
  bool Decided = false;  // Set was decided from the file's content
  std::function<TByteCharset(std::string_view Name, std::string_view Text)> Survey;
};

// Name and text as UTF-16 in the file's character set (deciding it where
// they are the first that are not ASCII); false when either is not valid.
bool Decode(const std::string& Name, const std::string& Text, TBatchEntry& Entry, TFileCharset& Charset) {
  if (!Charset.Set && !(IsAscii(Name) && IsAscii(Text))) {
    Charset.Set = Charset.Survey(Name, Text);
    Charset.Decided = true;
  }
  const auto Convert = [&](const std::string& Bytes) -> std::optional<std::u16string> {
    switch (Charset.Set.value_or(TByteCharset::UTF8)) {
      case TByteCharset::ShiftJIS: return ShiftJISToUTF16(Bytes);
      case TByteCharset::Windows1252: return Windows1252ToUTF16(Bytes);
      case TByteCharset::UTF8: break;
    }
    return UTF8ToUTF16(Bytes);
  };
  std::optional<std::u16string> DecodedName = Convert(Name);
  std::optional<std::u16string> DecodedText = Convert(Text);
  if (!DecodedName || !DecodedText) return false;
  Entry.Name = std::move(*DecodedName);
  Entry.Text = std::move(*DecodedText);
  return true;
}

constexpr const char* NotUtf8 = "not valid UTF-8 (save the file as UTF-8)";

// No record longer than this can be a code: the largest symbol holds 7,089
// digits, 2,953 bytes or 1,817 kanji, under 9 KB of UTF-8. Longer lines are
// refused without being held.
constexpr std::size_t MaxRecord = 64 * 1024;
constexpr const char* QuoteNotClosed = "a quoted field opened here is not closed";
constexpr const char* TooLongLine = "longer than any code can hold (64 KB at the most)";
constexpr const char* NotShiftJIS = "not valid Shift JIS, as the rest of the file is (save the file as UTF-8)";
constexpr const char* NotGivenShiftJIS = "not valid Shift JIS (save the file as UTF-8)";

const char* NotDecoded(const TFileCharset& Charset) {
  if (Charset.Set != TByteCharset::ShiftJIS) return NotUtf8;
  return Charset.Decided ? NotShiftJIS : NotGivenShiftJIS;
}

// Where a CSV line leaves its quotes: whether a quoted field is still open
// at its end (so the record goes on on the next line). Open says whether
// the line starts inside one.
bool QuoteOpenAfter(std::string_view Line, bool Open) {
  enum { FieldStart, Unquoted, Quoted, AfterQuote } State = Open ? Quoted : FieldStart;
  for (std::size_t I = 0; I < Line.size(); ++I) {
    const char C = Line[I];
    switch (State) {
      case FieldStart: State = C == '"' ? Quoted : (C == ',' ? FieldStart : Unquoted); break;
      case Unquoted:
      case AfterQuote: State = C == ',' ? FieldStart : Unquoted; break;
      case Quoted:
        if (C == '"' && I + 1 < Line.size() && Line[I + 1] == '"') {
          ++I;
        } else if (C == '"') {
          State = AfterQuote;
        }
        break;
    }
  }
  return State == Quoted;
}

// A CSV record as an entry, a problem, or nothing (all fields blank).
std::optional<TBatchItem> CsvItem(const TRecord& Record, const std::vector<TColumn>& Columns, TFileCharset& Charset) {
  const auto Bad = [&](std::string Message) {
    return TBatchItem(Unexpected(TBatchProblem{Record.Line, std::move(Message)}));
  };
  if (!Record.Problem.empty()) return Bad(Record.Problem);
  if (std::all_of(Record.Fields.begin(), Record.Fields.end(), [](const std::string& F) { return IsBlank(F); }))
    return std::nullopt;
  if (Record.Fields.size() > Columns.size())
    return Bad(std::to_string(Record.Fields.size()) + " fields, but the header names " +
               std::to_string(Columns.size()) + " (quote a text with commas)");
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
  if (!Decode(Name, Text, Entry, Charset)) return Bad(NotDecoded(Charset));
  if (!Level.empty()) {
    TErrorCorrectionOrdinal Ordinal = ecoM;
    if (!ParseLevel(Level, Ordinal)) return Bad("level '" + Level + "': expected L, M, Q or H");
    Entry.Level = Ordinal;
  }
  if (!Version.empty() && !ParseVersion(Version, Entry.Version))
    return Bad("version '" + Version + "': expected 1 to 40");
  return TBatchItem(std::move(Entry));
}

// A byte-order mark at the start of a line after the first: two files
// joined into one.
constexpr const char* MarkInside = "a byte-order mark inside the file (two files joined into one?)";

// A tab-separated line (without its line end) as an entry, a problem, or
// nothing (a blank line).
std::optional<TBatchItem> TabbedItem(std::string_view Text, std::int32_t Line, TFileCharset& Charset) {
  if (IsBlank(Text)) return std::nullopt;
  if (Text.starts_with("\xEF\xBB\xBF")) return TBatchItem(Unexpected(TBatchProblem{Line, MarkInside}));
  const std::size_t Tab = Text.find('\t');
  if (Tab == std::string_view::npos)
    return TBatchItem(Unexpected(TBatchProblem{Line, "no tab between the name and the text"}));
  TBatchEntry Entry;
  Entry.Line = Line;
  if (!Decode(std::string(Text.substr(0, Tab)), std::string(Text.substr(Tab + 1)), Entry, Charset))
    return TBatchItem(Unexpected(TBatchProblem{Line, NotDecoded(Charset)}));
  return TBatchItem(std::move(Entry));
}

}  // namespace

struct TBatchReader::TState {
  std::istream* In;
  std::istringstream Converted;  // a UTF-16 file as UTF-8, or one with CR line ends with LF ends
  std::int32_t Line = 0;         // physical lines read so far
  bool Started = false;
  bool Csv = false;
  bool Utf16 = false;
  TFileCharset Charset;
  std::vector<TColumn> Columns;
  std::optional<std::string> First;  // the first line, still to be read as tab-separated
  bool FirstCut = false;             // and whether it was longer than MaxRecord
  // Lines read ahead for a quoted field that was never closed, to be read
  // again as records of their own, with their numbers.
  std::deque<std::pair<std::string, std::int32_t>> Pending;
  std::optional<TBatchProblem> FileProblem;  // the whole file cannot be read: said once
  bool Ended = false;
  bool Failed = false;

  // The next physical line without its LF (a CR before it kept), at most
  // MaxRecord bytes of it: Cut says the line went on (the rest is skipped,
  // never held).
  bool ReadLine(std::string& Text) {
    Cut = false;
    if (!Pending.empty()) {
      Text = std::move(Pending.front().first);
      Line = Pending.front().second;
      Pending.pop_front();
      return true;
    }
    Text.clear();
    const std::istream::sentry Ready(*In, true);
    if (!Ready) {
      Failed = Failed || In->bad();
      return false;
    }
    std::streambuf& Buffer = *In->rdbuf();
    bool Any = false;
    for (;;) {
      const auto C = Buffer.sbumpc();
      if (std::char_traits<char>::eq_int_type(C, std::char_traits<char>::eof())) {
        In->setstate(Any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
        if (!Any) return false;
        break;
      }
      Any = true;
      if (std::char_traits<char>::to_char_type(C) == '\n') break;
      if (Text.size() < MaxRecord)
        Text.push_back(std::char_traits<char>::to_char_type(C));
      else
        Cut = true;
    }
    ++Line;
    return true;
  }
  bool Cut = false;  // the line last read was longer than MaxRecord

  // The rest of the input, with what is already read, as the input.
  void Replace(std::string Bytes) {
    Converted.str(std::move(Bytes));
    In = &Converted;
    Line = 0;
  }
  std::string Rest(const std::string& Read) {
    std::string Bytes = Read;
    if (!In->eof()) Bytes += '\n';
    Bytes.append(std::istreambuf_iterator<char>(*In), std::istreambuf_iterator<char>());
    Failed = Failed || In->bad();
    return Bytes;
  }

  // The character set of a file whose first name and text beyond ASCII are
  // these, weighed with every line after them: the lines read ahead, then
  // the rest of the input, read to its end and sought back (an input that
  // cannot be sought is weighed on what is read so far).
  TByteCharset Survey(std::string_view Name, std::string_view Text) {
    TCharsetEvidence Evidence;
    Evidence.Add(std::string(Name) + '\t' + std::string(Text));
    for (const auto& [More, Number] : Pending) Evidence.Add(More);
    std::streambuf& Buffer = *In->rdbuf();
    const std::streampos Here = Buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    if (Here != std::streampos(-1)) {
      std::string Rest;
      for (auto C = Buffer.sbumpc();; C = Buffer.sbumpc()) {
        const bool End = std::char_traits<char>::eq_int_type(C, std::char_traits<char>::eof());
        if (End || std::char_traits<char>::to_char_type(C) == '\n') {
          Evidence.Add(Rest);
          Rest.clear();
          if (End) break;
        } else if (Rest.size() < MaxRecord) {
          Rest.push_back(std::char_traits<char>::to_char_type(C));
        }
      }
      if (Buffer.pubseekpos(Here, std::ios::in) != Here) Failed = true;
    }
    return Evidence.Decide();
  }

  void Start() {
    Started = true;
    std::string Text;
    if (!ReadLine(Text)) return;
    if (HasUtf16Mark(Text)) {
      // UTF-16: converted whole, then read as any other file.
      Utf16 = true;
      Charset.Set = TByteCharset::UTF8;
      Replace(Utf16AsUtf8(Rest(Text)));
      if (!ReadLine(Text)) return;
    } else if (Text.find('\0') != std::string::npos) {
      FileProblem = TBatchProblem{1,
                                  "the file holds NUL bytes: UTF-16 without its byte-order mark? Save it as UTF-8, "
                                  "or as Unicode text with its mark"};
      return;
    } else if (Text.starts_with("\xEF\xBB\xBF")) {
      Text.erase(0, 3);
      Charset.Set = TByteCharset::UTF8;
    }
    // A CR inside the first line: the line ends are CR alone (old Macintosh
    // files, a spreadsheet's "CSV (Macintosh)"), read as LF.
    if (const std::size_t Cr = Text.find('\r'); Cr != std::string::npos && Cr + 1 < Text.size()) {
      std::string Bytes = Rest(Text);
      for (std::size_t I = 0; I < Bytes.size(); ++I)
        if (Bytes[I] == '\r' && (I + 1 == Bytes.size() || Bytes[I + 1] != '\n')) Bytes[I] = '\n';
      Replace(std::move(Bytes));
      if (!ReadLine(Text)) return;
    }
    std::string_view Plain(Text);
    if (Plain.ends_with('\r')) Plain.remove_suffix(1);
    if (!QuoteOpenAfter(Plain, false)) {
      std::size_t At = 0;
      std::int32_t Counted = 0;
      const TRecord Header = TakeCsvRecord(Plain, At, Counted);
      if (const std::optional<std::vector<TColumn>> Found = HeaderColumns(Header)) {
        Csv = true;
        Columns = *Found;
        return;
      }
      if (std::optional<std::string> Problem = HeaderProblem(Header)) {
        FileProblem = TBatchProblem{Line, std::move(*Problem)};
        return;
      }
    }
    // Tab-separated; a header "name<TAB>text" is no code.
    const std::size_t Tab = Plain.find('\t');
    if (Tab != std::string_view::npos && Lowered(Trimmed(Plain.substr(0, Tab))) == "name" &&
        Lowered(Trimmed(Plain.substr(Tab + 1))) == "text")
      return;
    First = std::move(Text);
    FirstCut = Cut;
  }

  std::optional<TBatchItem> NextTabbed() {
    for (;;) {
      std::string Text;
      if (First) {
        Text = std::move(*First);
        First.reset();
        Cut = FirstCut;
      } else if (!ReadLine(Text)) {
        return std::nullopt;
      }
      if (Cut) return TBatchItem(Unexpected(TBatchProblem{Line, TooLongLine}));
      std::string_view Plain(Text);
      if (Plain.ends_with('\r')) Plain.remove_suffix(1);
      if (std::optional<TBatchItem> Item = TabbedItem(Plain, Line, Charset)) return Item;
    }
  }

  std::optional<TBatchItem> NextCsv() {
    for (;;) {
      std::string Record;
      const bool FromInput = Pending.empty();
      if (!ReadLine(Record)) return std::nullopt;
      const std::int32_t Begins = Line;
      // Where the lines after this one begin, to read them again when a
      // quote opened here never closes (-1 where the input cannot go back).
      const std::streampos After =
          FromInput ? In->rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in) : std::streampos(-1);
      if (Record.starts_with("\xEF\xBB\xBF")) return TBatchItem(Unexpected(TBatchProblem{Begins, MarkInside}));
      // A quoted field goes on over the line ends it holds; one still open
      // at the end of the file is said on its line, and the lines after it
      // are read again as records of their own.
      bool Open = QuoteOpenAfter(Record, false);
      bool Long = Cut;
      std::size_t Held = Record.size();
      std::vector<std::pair<std::string, std::int32_t>> Ahead;
      for (std::string More; Open && ReadLine(More);) {
        Open = QuoteOpenAfter(More, true);
        // A record past any code's length is read on, never held.
        Long = Long || Cut || Held + More.size() > MaxRecord;
        if (Long) continue;
        Held += More.size();
        Ahead.emplace_back(std::move(More), Line);
      }
      if (Long && Open && After != std::streampos(-1)) {
        // Never closed, at any length: the lines after it are records of
        // their own, read again from where they begin.
        In->clear();
        if (In->rdbuf()->pubseekpos(After, std::ios::in) == After) {
          Line = Begins;
          return TBatchItem(Unexpected(TBatchProblem{Begins, QuoteNotClosed}));
        }
        Failed = true;
      }
      if (Long) return TBatchItem(Unexpected(TBatchProblem{Begins, TooLongLine}));
      if (Open) {
        for (auto At = Ahead.rbegin(); At != Ahead.rend(); ++At) Pending.push_front(std::move(*At));
        return TBatchItem(Unexpected(TBatchProblem{Begins, QuoteNotClosed}));
      }
      for (const auto& [More, Number] : Ahead) {
        Record += '\n';
        Record += More;
      }
      std::size_t At = 0;
      std::int32_t Counted = Begins - 1;
      if (std::optional<TBatchItem> Item = CsvItem(TakeCsvRecord(Record, At, Counted), Columns, Charset)) return Item;
    }
  }
};

TBatchReader::TBatchReader(std::istream& In, std::optional<TByteCharset> Charset) : FState(std::make_unique<TState>()) {
  FState->In = &In;
  FState->Charset.Set = Charset;
  FState->Charset.Survey = [State = FState.get()](std::string_view Name, std::string_view Text) {
    return State->Survey(Name, Text);
  };
}

TBatchReader::~TBatchReader() = default;

std::optional<TBatchItem> TBatchReader::Next() {
  if (!FState->Started) FState->Start();
  if (FState->FileProblem) {
    std::optional<TBatchItem> Item = TBatchItem(Unexpected(*FState->FileProblem));
    FState->FileProblem.reset();
    FState->First.reset();
    FState->Pending.clear();
    FState->Ended = true;
    return Item;
  }
  if (FState->Ended) return std::nullopt;
  std::optional<TBatchItem> Item = FState->Csv ? FState->NextCsv() : FState->NextTabbed();
  // In a UTF-16 file a line that is no UTF-8 after conversion held a lone surrogate.
  if (Item && !*Item && FState->Utf16 && Item->Error().Message == NotUtf8)
    Item = TBatchItem(Unexpected(
        TBatchProblem{Item->Error().Line, "an unpaired UTF-16 surrogate or a cut-off last byte: the file is damaged"}));
  return Item;
}

bool TBatchReader::Failed() const { return FState->Failed; }
std::optional<TByteCharset> TBatchReader::DecidedCharset() const {
  return FState->Charset.Decided ? FState->Charset.Set : std::nullopt;
}
