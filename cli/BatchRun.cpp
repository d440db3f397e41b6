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

#include "cad/BatchDrawing.h"
#include "cad/BlockCheck.h"
#include "cad/BlockName.h"
#include "cli/BatchInput.h"
#include "cli/CliFormats.h"
#include "cli/CliOutput.h"
#include "cli/CliRun.h"
#include "cli/CliSymbol.h"
#include "cli/OrderedWork.h"
#include "qrcode/TextCodec.h"

namespace {

constexpr std::size_t MaxBlockName = 255;

// The batch file, read anew for each pass: the file itself, or standard
// input held whole (it cannot be read twice).
class TBatchSource {
 public:
  TBatchSource(const std::string& Path, std::istream& In) : FPath(Path) {
    if (Path == "-") {
      FHeld.emplace((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
      FFailed = In.bad();
    }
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

 private:
  std::string FPath;
  std::optional<std::string> FHeld;
  bool FFailed = false;
};

class EBatchReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands every entry of the source, with its index among the entries, to
// OnEntry and every unreadable line to OnProblem. Raises EBatchReadError
// when the source cannot be opened or read.
template <typename TOnEntry, typename TOnProblem>
void ReadEntries(const TBatchSource& Source, TOnEntry&& OnEntry, TOnProblem&& OnProblem) {
  const std::unique_ptr<std::istream> Stream = Source.Open();
  if (!Stream) throw EBatchReadError(std::strerror(errno ? errno : ENOENT));
  TBatchReader Reader(*Stream);
  std::size_t Index = 0;
  while (std::optional<TBatchItem> Item = Reader.Next()) {
    if (Item->Entry)
      OnEntry(Index++, *Item->Entry);
    else
      OnProblem(Item->Problem);
  }
  if (Reader.Failed()) throw EBatchReadError(std::strerror(errno ? errno : EIO));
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
std::optional<std::string> OutputName(const std::u16string& Name, TOutputFormat Format) {
  switch (Format) {
    case TOutputFormat::Dxf: return BatchDxfName(Name);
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
      return {"the text does not fit in version " + std::to_string(Own.Version) + " at level " + LevelName(Own.Level), 0};
    return {"the text does not fit in any version at level " + LevelName(Own.Level), 0};
  } catch (const EBlockCheckError& Error) {
    return {Error.what(), 0};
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
        Group.size(), WorkerCount(), 4 * WorkerCount(), [&](std::size_t I) { return Make(Group[I].first, Group[I].second); },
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

}  // namespace

int RunBatch(const TCliOptions& Options, std::istream& In, std::ostream& Out, std::ostream& Err) {
  const std::string& Path = *Options.BatchPath;
  if (Options.Text || Options.BlockName || Options.ReadPath) {
    Err << "qrcode-cli: --batch takes its texts and names from the file (no TEXT, --name or --read)\n";
    return ExitUsage;
  }
  if (Options.Format != TOutputFormat::Lsp && Options.Format != TOutputFormat::Dxf && Options.Format != TOutputFormat::Info) {
    Err << "qrcode-cli: --batch writes -f lsp, dxf or info\n";
    return ExitUsage;
  }
  if (Options.LayoutColumns > 0 && Options.Format == TOutputFormat::Info) {
    Err << "qrcode-cli: --layout places blocks: -f lsp or dxf\n";
    return ExitUsage;
  }
  if (Path != "-" && !ToStandardOutput(Options.OutputPath)) {
    // The file is read again while the output is written: writing over it
    // would lose it.
    const auto AsPath = [](const std::string& Text) { return std::filesystem::path(std::u8string(Text.begin(), Text.end())); };
    std::error_code Ignored;
    if (std::filesystem::equivalent(AsPath(Path), AsPath(Options.OutputPath), Ignored)) {
      Err << "qrcode-cli: the output '" << Options.OutputPath << "' is the batch file itself\n";
      return ExitUsage;
    }
  }
  errno = 0;
  const TBatchSource Source(Path, In);
  const auto CannotRead = [&](const std::string& Reason) {
    Err << "qrcode-cli: cannot read '" << Path << "': " << Reason << "\n";
    return ExitUsage;
  };
  if (Source.Failed()) return CannotRead(std::strerror(errno ? errno : EIO));

  // First every line is checked: read, named, not named before, made once
  // (on every core, a group at a time) to see that it fits. Kept per entry:
  // its symbol's side (0 for a bad one) and its name's key.
  std::vector<TBatchProblem> Problems;
  std::vector<std::uint16_t> Sides;
  std::unordered_map<std::string, std::int32_t> FirstUse;
  std::vector<std::pair<TBatchEntry, std::size_t>> Group;
  const auto CheckGroup = [&] {
    RunInOrder<TChecked>(
        Group.size(), WorkerCount(), 64, [&](std::size_t I) { return Check(Group[I].first, Options); },
        [&](std::size_t I, TChecked& Result) {
          if (!Result.Problem.empty())
            Problems.push_back({Group[I].first.Line, Result.Problem});
          else
            Sides[Group[I].second] = static_cast<std::uint16_t>(Result.Side);
        });
    Group.clear();
  };
  try {
    ReadEntries(
        Source,
        [&](std::size_t Index, TBatchEntry& Entry) {
          Sides.push_back(0);
          const auto Bad = [&](std::string Message) { Problems.push_back({Entry.Line, std::move(Message)}); };
          if (IsBlankText(Entry.Name)) return Bad("no block name");
          if (Entry.Name.size() > MaxBlockName) return Bad("block name longer than 255 characters");
          if (Entry.Text.empty()) return Bad("no text");
          const std::optional<std::string> Name = OutputName(Entry.Name, Options.Format);
          if (!Name)
            return Bad(Options.Format == TOutputFormat::Dxf ? "the block name holds a character a DXF name cannot carry"
                                                            : "the block name holds a character the system's code page lacks");
          const auto [Used, Fresh] = FirstUse.try_emplace(NameKey(*Name), Entry.Line);
          if (!Fresh)
            return Bad("block name '" + UTF16ToUTF8(Entry.Name) + "' already used on line " + std::to_string(Used->second));
          Group.emplace_back(std::move(Entry), Index);
          if (Group.size() == GroupSize) CheckGroup();
        },
        [&](const TBatchProblem& Problem) { Problems.push_back(Problem); });
    CheckGroup();
  } catch (const EBatchReadError& Error) {
    return CannotRead(Error.what());
  }
  FirstUse.clear();

  std::stable_sort(Problems.begin(), Problems.end(),
                   [](const TBatchProblem& A, const TBatchProblem& B) { return A.Line < B.Line; });
  for (const TBatchProblem& Problem : Problems)
    Err << "qrcode-cli: " << Path << ":" << Problem.Line << ": " << Problem.Message << "\n";
  const auto Good = static_cast<std::size_t>(std::count_if(Sides.begin(), Sides.end(), [](std::uint16_t S) { return S > 0; }));
  if (!Problems.empty() && !Options.SkipBad) {
    Err << "qrcode-cli: " << Problems.size() << (Problems.size() == 1 ? " bad line" : " bad lines")
        << ": nothing written (--skip-bad writes the good ones)\n";
    return ExitUsage;
  }
  if (Good == 0) {
    Err << "qrcode-cli: " << Path << ": no code to write\n";
    return ExitUsage;
  }
  if (!Problems.empty())
    Err << "qrcode-cli: " << Problems.size() << (Problems.size() == 1 ? " bad line" : " bad lines") << " skipped, " << Good
        << " written\n";

  TBatchLayout Layout{Options.LayoutColumns, Options.Scale, 0};
  for (std::uint16_t Side : Sides) Layout.LargestSide = std::max<std::int32_t>(Layout.LargestSide, Side);
  const bool Dxf = Options.Format == TOutputFormat::Dxf;
  const bool Drawn = Options.Format != TOutputFormat::Info;

  // Then the same symbols made again, on every core, each turned into its
  // part of the file there, written in file order; the layout last, from a
  // third reading of the names.
  TBufferPool Buffers;
  const auto MakePart = [&](const TBatchEntry& Entry, std::uint16_t Side) {
    const TCliOptions Own = EntryOptions(Entry, Options);
    const TForcedVersionScope Scope;
    std::unique_ptr<TQRCodeSymbol> Symbol;
    try {
      Symbol = BuildSymbol(Entry.Text, Own);
    } catch (const EQRMatrixTooLarge&) {
      Symbol.reset();
    }
    if (!Symbol || Symbol->Columns() != Side) throw EBatchReadError("the file changed while it was read");
    if (!Drawn) return FormatNamedInfo(Entry.Name, Describe(Entry.Text, Own, *Symbol));
    const std::string Name = *OutputName(Entry.Name, Options.Format);
    std::string Part = Buffers.Take();
    if (Dxf)
      AppendBatchDxfBlock(Part, *Symbol, Name, Options.Style);
    else
      AppendBatchScriptBlock(Part, *Symbol, Name, Options.Style);
    return Part;
  };
  std::string Failure;
  const int Status = WriteOutput(
      [&](const TChunkWriter& Write) {
        try {
          if (Drawn) Write(Dxf ? BatchDxfStart() : BatchScriptStart());
          OverGoodEntries<std::string>(Source, Sides, MakePart,
                                       [&](std::string& Part) {
                                         Write(Part);
                                         Buffers.Give(std::move(Part));
                                       });
          if (!Drawn) return;
          if (Dxf) Write(BatchDxfEntities());
          if (Layout.Columns > 0) {
            std::int32_t Placed = 0;
            ReadEntries(
                Source,
                [&](std::size_t Index, const TBatchEntry& Entry) {
                  if (Index >= Sides.size() || Sides[Index] == 0) return;
                  const std::string Name = *OutputName(Entry.Name, Options.Format);
                  const TBatchCell Cell = BatchCell(Placed++, Sides[Index], Layout);
                  Write(Dxf ? BatchDxfPlacement(Name, Cell, Options.Scale) : BatchScriptPlacement(Name, Cell, Options.Scale));
                },
                [](const TBatchProblem&) {});
          }
          Write(Dxf ? BatchDxfEnd() : BatchScriptEnd());
        } catch (const EBatchReadError& Error) {
          Failure = Error.what();
        }
      },
      Options.OutputPath, Out, Err);
  if (!Failure.empty()) {
    // Never leave half a drawing behind.
    if (!ToStandardOutput(Options.OutputPath)) {
      std::error_code Ignored;
      std::filesystem::remove(std::filesystem::path(std::u8string(Options.OutputPath.begin(), Options.OutputPath.end())), Ignored);
    }
    return CannotRead(Failure);
  }
  return Status;
}
