#include "cli/BatchRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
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

// One line that will be written: its entry, the name as the output carries
// it, and the symbol's side once known.
struct TGoodEntry {
  TBatchEntry Entry;
  std::string OutputName;
  std::int32_t Side = 0;
};

// The whole input; nothing on a read error.
std::optional<std::string> ReadInput(const std::string& Path, std::istream& In) {
  if (Path == "-") {
    std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad()) return std::nullopt;
    return Bytes;
  }
  const std::u8string Name(Path.begin(), Path.end());
  std::ifstream File(std::filesystem::path(Name), std::ios::binary);
  if (!File) return std::nullopt;
  std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  if (File.bad()) return std::nullopt;
  return Bytes;
}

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
  errno = 0;
  const std::optional<std::string> Bytes = ReadInput(Path, In);
  if (!Bytes) {
    Err << "qrcode-cli: cannot read '" << Path << "': " << std::strerror(errno ? errno : EIO) << "\n";
    return ExitUsage;
  }
  TBatchInput Input = ReadBatch(*Bytes);
  std::vector<TBatchProblem> Problems = std::move(Input.Problems);

  // The lines each on their own: a name, a text, a name not used before.
  std::vector<TGoodEntry> Good;
  std::unordered_map<std::string, std::int32_t> FirstUse;
  for (TBatchEntry& Entry : Input.Entries) {
    const auto Bad = [&](std::string Message) { Problems.push_back({Entry.Line, std::move(Message)}); };
    if (IsBlankText(Entry.Name)) {
      Bad("no block name");
      continue;
    }
    if (Entry.Name.size() > MaxBlockName) {
      Bad("block name longer than 255 characters");
      continue;
    }
    if (Entry.Text.empty()) {
      Bad("no text");
      continue;
    }
    std::optional<std::string> Name = OutputName(Entry.Name, Options.Format);
    if (!Name) {
      Bad(Options.Format == TOutputFormat::Dxf ? "the block name holds a character a DXF name cannot carry"
                                               : "the block name holds a character the system's code page lacks");
      continue;
    }
    const auto [Used, Fresh] = FirstUse.try_emplace(NameKey(*Name), Entry.Line);
    if (!Fresh) {
      Bad("block name '" + UTF16ToUTF8(Entry.Name) + "' already used on line " + std::to_string(Used->second));
      continue;
    }
    Good.push_back({std::move(Entry), std::move(*Name), 0});
  }

  // Every symbol made once to see that it fits, on every core.
  std::vector<TGoodEntry> Checked;
  Checked.reserve(Good.size());
  RunInOrder<TChecked>(
      Good.size(), WorkerCount(), 64, [&](std::size_t I) { return Check(Good[I].Entry, Options); },
      [&](std::size_t I, TChecked& Result) {
        if (!Result.Problem.empty()) {
          Problems.push_back({Good[I].Entry.Line, Result.Problem});
          return;
        }
        Good[I].Side = Result.Side;
        Checked.push_back(std::move(Good[I]));
      });
  Good = std::move(Checked);

  std::stable_sort(Problems.begin(), Problems.end(),
                   [](const TBatchProblem& A, const TBatchProblem& B) { return A.Line < B.Line; });
  for (const TBatchProblem& Problem : Problems)
    Err << "qrcode-cli: " << Path << ":" << Problem.Line << ": " << Problem.Message << "\n";
  if (!Problems.empty() && !Options.SkipBad) {
    Err << "qrcode-cli: " << Problems.size() << (Problems.size() == 1 ? " bad line" : " bad lines")
        << ": nothing written (--skip-bad writes the good ones)\n";
    return ExitUsage;
  }
  if (Good.empty()) {
    Err << "qrcode-cli: " << Path << ": no code to write\n";
    return ExitUsage;
  }
  if (!Problems.empty())
    Err << "qrcode-cli: " << Problems.size() << (Problems.size() == 1 ? " bad line" : " bad lines") << " skipped, "
        << Good.size() << " written\n";

  TBatchLayout Layout{Options.LayoutColumns, Options.Scale, 0};
  for (const TGoodEntry& Entry : Good) Layout.LargestSide = std::max(Layout.LargestSide, Entry.Side);
  const bool Dxf = Options.Format == TOutputFormat::Dxf;
  const bool Drawn = Options.Format != TOutputFormat::Info;

  // The same symbols made again, on every core, each turned into its part of
  // the file there; written in file order.
  const auto MakePart = [&](std::size_t I) {
    const TGoodEntry& Entry = Good[I];
    const TCliOptions Own = EntryOptions(Entry.Entry, Options);
    const TForcedVersionScope Scope;
    const std::unique_ptr<TQRCodeSymbol> Symbol = BuildSymbol(Entry.Entry.Text, Own);
    if (!Drawn) return FormatNamedInfo(Entry.Entry.Name, Describe(Entry.Entry.Text, Own, *Symbol));
    return Dxf ? BatchDxfBlock(*Symbol, Entry.OutputName, Options.Style)
               : BatchScriptBlock(*Symbol, Entry.OutputName, Options.Style);
  };
  return WriteOutput(
      [&](const TChunkWriter& Write) {
        if (Drawn) Write(Dxf ? BatchDxfStart() : BatchScriptStart());
        RunInOrder<std::string>(Good.size(), WorkerCount(), 4 * WorkerCount(), MakePart,
                                [&](std::size_t, std::string& Part) { Write(Part); });
        if (!Drawn) return;
        if (Dxf) Write(BatchDxfEntities());
        if (Layout.Columns > 0)
          for (std::size_t I = 0; I < Good.size(); ++I) {
            const TBatchCell Cell = BatchCell(static_cast<std::int32_t>(I), Good[I].Side, Layout);
            Write(Dxf ? BatchDxfPlacement(Good[I].OutputName, Cell, Options.Scale)
                      : BatchScriptPlacement(Good[I].OutputName, Cell, Options.Scale));
          }
        Write(Dxf ? BatchDxfEnd() : BatchScriptEnd());
      },
      Options.OutputPath, Out, Err);
}
