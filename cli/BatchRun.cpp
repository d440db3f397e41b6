#include "cli/BatchRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "app/words/Catalogue.h"
#include "cli/BatchInput.h"
#include "cli/CliFormats.h"
#include "cli/CliOutput.h"
#include "cli/CliSymbol.h"
#include "cli/ExitStatus.h"
#include "cli/OrderedWork.h"
#include "drawing/BatchDrawing.h"
#include "drawing/BlockCheck.h"
#include "drawing/BlockName.h"
#include "text/TextCodec.h"

namespace {

// The batch file, read anew for each pass: a regular file itself; standard
// input, a pipe, a device or anything else that cannot be read twice, held
// whole after one reading.
class TBatchSource {
 public:
  TBatchSource(const std::string& Path, std::istream& In, std::optional<TByteCharset> Charset)
      : FPath(Path), FCharset(Charset) {
    if (Path == "-") {
      Hold(In);
      return;
    }
    const std::filesystem::path Name(std::u8string(Path.begin(), Path.end()));
    std::error_code Error;
    if (std::filesystem::is_regular_file(Name, Error) || !std::filesystem::exists(Name, Error)) return;
    std::ifstream Once(Name, std::ios::binary);
    if (Once) Hold(Once);
  }
  // The stream from its start; null when it cannot be opened.
  std::unique_ptr<std::istream> Open() const {
    if (FHeld) return std::make_unique<std::istringstream>(*FHeld);
    const std::u8string Name(FPath.begin(), FPath.end());
    auto File = std::make_unique<std::ifstream>(std::filesystem::path(Name), std::ios::binary);
    if (!*File) return nullptr;
    return File;
  }
  bool Failed() const { return FFailed; }
  // The character set --input-encoding gives, or the one the first
  // reading decided (so that the later ones do not weigh the file again);
  // nothing: decided on the file.
  std::optional<TByteCharset> Charset() const { return FCharset; }
  void Decided(TByteCharset Charset) { FCharset = Charset; }

 private:
  void Hold(std::istream& In) {
    FHeld.emplace((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    FFailed = In.bad();
  }

  std::string FPath;
  std::optional<TByteCharset> FCharset;
  std::optional<std::string> FHeld;
  bool FFailed = false;
};

class EBatchReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands every entry of the source, with its index among the entries, to
// OnEntry and every unreadable line to OnProblem; the character set the
// file was read in when it was decided from the content. Raises
// EBatchReadError when the source cannot be opened or read.
template <typename TOnEntry, typename TOnProblem>
std::optional<TByteCharset> ReadEntries(const TBatchSource& Source, TOnEntry&& OnEntry, TOnProblem&& OnProblem) {
  const std::unique_ptr<std::istream> Stream = Source.Open();
  if (!Stream) throw EBatchReadError(std::strerror(errno ? errno : ENOENT));
  TBatchReader Reader(*Stream, Source.Charset());
  std::size_t Index = 0;
  while (std::optional<TBatchItem> Item = Reader.Next()) {
    if (*Item)
      OnEntry(Index++, **Item);
    else
      OnProblem(Item->Error());
  }
  if (Reader.Failed()) throw EBatchReadError(std::strerror(errno ? errno : EIO));
  return Reader.DecidedCharset();
}

// Buffers of parts already written, handed out again for the next parts,
// so that a long batch does not ask the system for fresh memory for each.
class TBufferPool {
 public:
  // An empty string, with the room of a former part when there is one.
  std::string Take() {
    const std::lock_guard Guard(FLock);
    if (FSpare.empty()) return {};
    std::string Buffer = std::move(FSpare.back());
    FSpare.pop_back();
    return Buffer;
  }
  void Give(std::string&& Buffer) {
    Buffer.clear();
    const std::lock_guard Guard(FLock);
    FSpare.push_back(std::move(Buffer));
  }

 private:
  std::mutex FLock;
  std::vector<std::string> FSpare;
};

// Entries are made in groups of this many, on every core, so that only a
// group is held at a time.
constexpr std::size_t GroupSize = 2048;

// The options for one entry: its own level and version where the file gives them.
TCliOptions EntryOptions(const TBatchEntry& Entry, const TCliOptions& Options) {
  TCliOptions Own = Options;
  if (Entry.Level) Own.Level = *Entry.Level;
  if (Entry.Version > 0) {
    Own.Version = Entry.Version;
    Own.Grow = false;
  }
  return Own;
}

std::string LevelName(TErrorCorrectionOrdinal Level) {
  static const char* const Names[4] = {"L", "M", "Q", "H"};
  return Names[Level <= ecoH ? Level : ecoH];
}

// Names that the drawing would take for one and the same: CAD block names
// ignore the case of Latin letters.
std::string NameKey(std::string Name) {
  for (char& C : Name)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Name;
}

// The name as the output format carries it; nothing when it cannot.
// CodePage: the DXF's, once every name is known (TBatchDxfCodePage).
std::optional<std::string> OutputName(const std::u16string& Name, TOutputFormat Format,
                                      std::string_view CodePage = {}) {
  switch (Format) {
    case TOutputFormat::Dxf: return BatchDxfName(Name, CodePage);
    case TOutputFormat::Lsp: return BatchScriptName(Name);
    default: return UTF16ToUTF8(Name);
  }
}

// What a symbol-making worker hands back for the check.
struct TChecked {
  std::string Problem;  // empty: good
  std::int32_t Side = 0;
};

TChecked Check(const TBatchEntry& Entry, const TCliOptions& Options) {
  const TCliOptions Own = EntryOptions(Entry, Options);
  const TForcedVersionScope Scope;
  try {
    const std::unique_ptr<TQRCodeSymbol> Symbol = BuildSymbol(Entry.Text, Own);
    if (Options.Format != TOutputFormat::Info) CheckBlockBeforeWriting(*Symbol, Options.Style);
    return {"", Symbol->Columns()};
  } catch (const EQRMatrixTooLarge&) {
    if (Own.Version > 0 && !Own.Grow)
      return {"the text does not fit in version " + std::to_string(Own.Version) + " at level " + LevelName(Own.Level),
              0};
    return {"the text does not fit in any version at level " + LevelName(Own.Level), 0};
  } catch (const EBlockCheckError& Error) {
    return {Explained(Error), 0};
  }
}

unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 1U, 16U); }

// Runs Make on every core over groups of the good entries of the source (a
// side other than 0 in Sides, in entry order) and hands the results to Take
// in file order. Raises EBatchReadError when the source no longer holds the
// entries it held when checked.
template <typename TResult, typename TMake, typename TTake>
void OverGoodEntries(const TBatchSource& Source, const std::vector<std::uint16_t>& Sides, TMake&& Make, TTake&& Take) {
  std::vector<std::pair<TBatchEntry, std::uint16_t>> Group;
  const auto Flush = [&] {
    RunInOrder<TResult>(
        Group.size(), WorkerCount(), 4 * WorkerCount(),
        [&](std::size_t I) { return Make(Group[I].first, Group[I].second); },
        [&](std::size_t, TResult& Result) { Take(Result); });
    Group.clear();
  };
  std::size_t Count = 0;
  ReadEntries(
      Source,
      [&](std::size_t Index, TBatchEntry& Entry) {
        Count = Index + 1;
        if (Index >= Sides.size()) return;
        if (Sides[Index] == 0) return;
        Group.emplace_back(std::move(Entry), Sides[Index]);
        if (Group.size() == GroupSize) Flush();
      },
      [](const TBatchProblem&) {});
  Flush();
  if (Count != Sides.size()) throw EBatchReadError("the file changed while it was read");
}

// The options --batch refuses, as the message says it; nothing when they fit.
std::optional<std::string> RefusedOptions(const TCliOptions& Options) {
  const std::string& Path = *Options.BatchPath;
  if (Options.Text || Options.BlockName || Options.ReadPath)
    return "--batch takes its texts and names from the file (no TEXT, --name or --read)";
  if (Options.Format != TOutputFormat::Lsp && Options.Format != TOutputFormat::Dxf &&
      Options.Format != TOutputFormat::Info)
    return "--batch writes -f lsp, dxf or info";
  if (Options.LayoutColumns > 0 && Options.Format == TOutputFormat::Info)
    return "--layout places blocks: -f lsp or dxf";
  // The batch drawing is a release 12 file, which has no hatch.
  if (Options.Format == TOutputFormat::Dxf && Options.Style.Geometry == TBlockGeometry::Hatch)
    return "--geometry hatch: -f lsp for a batch (the batch DXF is release 12, without hatches)";
  if (Path != "-" && !ToStandardOutput(Options.OutputPath)) {
    // The file is read again while the output is written: writing over it
    // would lose it.
    const auto AsPath = [](const std::string& Text) {
      return std::filesystem::path(std::u8string(Text.begin(), Text.end()));
    };
    std::error_code Ignored;
    if (std::filesystem::equivalent(AsPath(Path), AsPath(Options.OutputPath), Ignored))
      return "the output '" + Options.OutputPath + "' is the batch file itself";
  }
  return std::nullopt;
}

// What the check pass finds: the bad lines, and per entry its symbol's side
// (0 for a bad one).
struct TBatchCheck {
  std::vector<TBatchProblem> Problems;
  std::vector<std::uint16_t> Sides;
  std::optional<TByteCharset> Decided;  // the character set decided from the content
  TBatchDxfCodePage DxfNames;           // the code page a DXF's names are written in
};

// What is wrong with an entry before its symbol is made: no name, no text,
// a name the output cannot carry or one used before. Nothing when it is good.
std::optional<std::string> EntryProblem(const TBatchEntry& Entry, const TCliOptions& Options,
                                        std::unordered_map<std::string, std::int32_t>& FirstUse) {
  const TBlockNameFaults Faults = BlockNameFaults(Entry.Name);
  if (Faults.Blank) return "no block name";
  if (Faults.TooLong) return "block name longer than 255 UTF-16 units";
  if (Entry.Text.empty()) return "no text";
  if (Faults.Forbidden) return ForbiddenNameMessage(*Faults.Forbidden);
  const std::optional<std::string> Name = OutputName(Entry.Name, Options.Format);
  if (!Name)
    return Options.Format == TOutputFormat::Dxf ? "the block name holds a character a DXF name cannot carry"
                                                : "the block name holds a character the system's code page lacks";
  const auto [Used, Fresh] = FirstUse.try_emplace(NameKey(*Name), Entry.Line);
  if (!Fresh)
    return "block name '" + UTF16ToUTF8(Entry.Name) + "' already used on line " + std::to_string(Used->second);
  return std::nullopt;
}

// Every line checked: read, named, not named before, made once (on every
// core, a group at a time) to see that it fits. Raises EBatchReadError.
TBatchCheck CheckEntries(const TBatchSource& Source, const TCliOptions& Options) {
  TBatchCheck Result;
  std::unordered_map<std::string, std::int32_t> FirstUse;
  std::vector<std::pair<TBatchEntry, std::size_t>> Group;
  const auto CheckGroup = [&] {
    RunInOrder<TChecked>(
        Group.size(), WorkerCount(), 64, [&](std::size_t I) { return Check(Group[I].first, Options); },
        [&](std::size_t I, TChecked& Checked) {
          if (!Checked.Problem.empty())
            Result.Problems.push_back({Group[I].first.Line, Checked.Problem});
          else
            Result.Sides[Group[I].second] = static_cast<std::uint16_t>(Checked.Side);
        });
    Group.clear();
  };
  Result.Decided = ReadEntries(
      Source,
      [&](std::size_t Index, TBatchEntry& Entry) {
        Result.Sides.push_back(0);
        if (std::optional<std::string> Problem = EntryProblem(Entry, Options, FirstUse))
          return Result.Problems.push_back({Entry.Line, std::move(*Problem)});
        Result.DxfNames.Add(Entry.Name);
        Group.emplace_back(std::move(Entry), Index);
        if (Group.size() == GroupSize) CheckGroup();
      },
      [&](const TBatchProblem& Problem) { Result.Problems.push_back(Problem); });
  CheckGroup();
  std::stable_sort(Result.Problems.begin(), Result.Problems.end(),
                   [](const TBatchProblem& A, const TBatchProblem& B) { return A.Line < B.Line; });
  return Result;
}

// Says every bad line and what becomes of the batch. The exit status when
// nothing is to be written; nothing when the good entries are.
std::optional<int> ReportCheck(const TBatchCheck& Checked, const TCliOptions& Options, std::ostream& Err) {
  const std::string& Path = *Options.BatchPath;
  const std::vector<TBatchProblem>& Problems = Checked.Problems;
  for (const TBatchProblem& Problem : Problems)
    Err << "qrcode-cli: " << Path << ":" << Problem.Line << ": " << Problem.Message << "\n";
  const auto Good = static_cast<std::size_t>(
      std::count_if(Checked.Sides.begin(), Checked.Sides.end(), [](std::uint16_t S) { return S > 0; }));
  const char* Lines = Problems.size() == 1 ? " bad line" : " bad lines";
  if (!Problems.empty() && !Options.SkipBad) {
    Err << "qrcode-cli: " << Problems.size() << Lines << ": nothing written (--skip-bad writes the good ones)\n";
    return ExitUsage;
  }
  if (Good == 0) {
    Err << "qrcode-cli: " << Path << ": no code to write\n";
    return ExitUsage;
  }
  if (!Problems.empty()) Err << "qrcode-cli: " << Problems.size() << Lines << " skipped, " << Good << " written\n";
  return std::nullopt;
}

// Makes the part of the output file of each good entry, again, on every
// core: its block, or its JSON line.
class TPartMaker {
 public:
  TPartMaker(const TCliOptions& Options, std::string_view CodePage, const TBatchScriptWords& Words)
      : FOptions(Options), FCodePage(CodePage), FWords(Words) {}
  // Raises EBatchReadError when the entry no longer makes the symbol it
  // made when checked.
  std::string Make(const TBatchEntry& Entry, std::uint16_t Side) {
    const TCliOptions Own = EntryOptions(Entry, FOptions);
    const TForcedVersionScope Scope;
    std::unique_ptr<TQRCodeSymbol> Symbol;
    try {
      Symbol = BuildSymbol(Entry.Text, Own);
    } catch (const EQRMatrixTooLarge&) {
      Symbol.reset();
    }
    if (!Symbol || Symbol->Columns() != Side) throw EBatchReadError("the file changed while it was read");
    if (FOptions.Format == TOutputFormat::Info) return FormatNamedInfo(Entry.Name, Describe(Entry.Text, Own, *Symbol));
    const std::string Name = *OutputName(Entry.Name, FOptions.Format, FCodePage);
    std::string Part = FBuffers.Take();
    if (FOptions.Format == TOutputFormat::Dxf)
      AppendBatchDxfBlock(Part, *Symbol, Name, FOptions.Style);
    else
      AppendBatchScriptBlock(Part, *Symbol, Name, FOptions.Style, FWords);
    return Part;
  }
  // Takes a written part's buffer back for a later part.
  void Written(std::string&& Part) { FBuffers.Give(std::move(Part)); }

 private:
  const TCliOptions& FOptions;
  std::string_view FCodePage;
  const TBatchScriptWords& FWords;
  TBufferPool FBuffers;
};

// The inserts of the layout, from a third reading of the names.
void WritePlacements(const TBatchSource& Source, const std::vector<std::uint16_t>& Sides, const TCliOptions& Options,
                     std::string_view CodePage, const TTextSink& Write) {
  TBatchLayout Layout{Options.LayoutColumns, Options.Scale, 0};
  for (std::uint16_t Side : Sides) Layout.LargestSide = std::max<std::int32_t>(Layout.LargestSide, Side);
  const bool Dxf = Options.Format == TOutputFormat::Dxf;
  std::int32_t Placed = 0;
  ReadEntries(
      Source,
      [&](std::size_t Index, const TBatchEntry& Entry) {
        if (Index >= Sides.size() || Sides[Index] == 0) return;
        const std::string Name = *OutputName(Entry.Name, Options.Format, CodePage);
        const TBatchCell Cell = BatchCell(Placed++, Sides[Index], Layout, CodePointCount(Entry.Name));
        Write(Dxf ? BatchDxfPlacement(Name, Cell, Options.Scale) : BatchScriptPlacement(Name, Cell, Options.Scale));
      },
      [](const TBatchProblem&) {});
}

// The whole output through Write: the file's start, the parts in file
// order, the layout and the end. Raises EBatchReadError.
void WriteBatch(const TBatchSource& Source, const std::vector<std::uint16_t>& Sides, const TCliOptions& Options,
                std::string_view CodePage, const TTextSink& Write) {
  const bool Dxf = Options.Format == TOutputFormat::Dxf;
  const bool Drawn = Options.Format != TOutputFormat::Info;
  const TBatchScriptWords Words = BatchScriptWords(SayWide(TWord::BatchBlockNotMade), SayWide(TWord::BatchBlocksMade));
  TPartMaker Parts(Options, CodePage, Words);
  if (Drawn) Write(Dxf ? BatchDxfStart(CodePage) : BatchScriptStart());
  OverGoodEntries<std::string>(
      Source, Sides, [&](const TBatchEntry& Entry, std::uint16_t Side) { return Parts.Make(Entry, Side); },
      [&](std::string& Part) {
        Write(Part);
        Parts.Written(std::move(Part));
      });
  if (!Drawn) return;
  if (Dxf) Write(BatchDxfEntities());
  if (Options.LayoutColumns > 0) WritePlacements(Source, Sides, Options, CodePage, Write);
  Write(Dxf ? BatchDxfEnd() : BatchScriptEnd(Words));
}

}  // namespace

int RunBatch(const TCliOptions& Options, std::istream& In, std::ostream& Out, std::ostream& Err) {
  const std::string& Path = *Options.BatchPath;
  if (const std::optional<std::string> Refused = RefusedOptions(Options)) {
    Err << "qrcode-cli: " << *Refused << "\n";
    return ExitUsage;
  }
  errno = 0;
  std::error_code Folder;
  if (Path != "-" &&
      std::filesystem::is_directory(std::filesystem::path(std::u8string(Path.begin(), Path.end())), Folder)) {
    Err << "qrcode-cli: cannot read '" << Path << "': " << std::strerror(EISDIR) << "\n";
    return ExitUsage;
  }
  TBatchSource Source(Path, In, Options.InputCharset);
  const auto CannotRead = [&](const std::string& Reason) {
    Err << "qrcode-cli: cannot read '" << Path << "': " << Reason << "\n";
    return ExitUsage;
  };
  if (Source.Failed()) return CannotRead(std::strerror(errno ? errno : EIO));

  // First every line is checked; only then is anything written.
  TBatchCheck Checked;
  try {
    Checked = CheckEntries(Source, Options);
  } catch (const EBatchReadError& Error) {
    return CannotRead(Error.what());
  }
  if (Checked.Decided == TByteCharset::ShiftJIS)
    Err << "qrcode-cli: '" << Path
        << "' is not UTF-8: read as Shift JIS (code page 932, as Excel saves a CSV in Japan)\n";
  if (Checked.Decided == TByteCharset::Windows1252)
    Err << "qrcode-cli: '" << Path
        << "' is not UTF-8: read as Windows-1252 (Western European, as Excel saves a CSV in Europe and America)\n";
  if (const std::optional<int> Status = ReportCheck(Checked, Options, Err)) return *Status;
  if (Checked.Decided) Source.Decided(*Checked.Decided);
  // Every code of a batch prints at the same module size.
  const bool Info = Options.Format == TOutputFormat::Info;
  if (Info && Options.PlotScale > 0)
    if (const std::optional<std::string> Warning = PrintedModuleWarning(Options.Scale / Options.PlotScale))
      Err << "qrcode-cli: " << *Warning << "\n";
  if (const std::optional<std::string> Warning = UnusedPlotScaleWarning(Options.PlotScale, Info))
    Err << "qrcode-cli: " << *Warning << "\n";

  // Then the same symbols made again and written in file order; a source
  // that changed meanwhile leaves the old output whole and no half drawing.
  try {
    return WriteOutput(
        [&](const TTextSink& Write) { WriteBatch(Source, Checked.Sides, Options, Checked.DxfNames.CodePage(), Write); },
        Options.OutputPath, Out, Err);
  } catch (const EBatchReadError& Error) {
    return CannotRead(Error.what());
  }
}
