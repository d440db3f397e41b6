#include "cli/CliRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <memory>
#include <optional>

#include "cli/CliFormats.h"
#include "cli/CliPng.h"
#include "cli/CliOptions.h"
#include "cad/BlockCheck.h"
#include "cad/BlockDxf.h"
#include "cad/DrawingReader.h"
#include "cad/BlockName.h"
#include "cad/BlockScript.h"
#include "cad/LineFile.h"
#include "dxf/NumberText.h"
#include "qrcode/Encoder.h"
#include "qrcode/JapaneseEncoder.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/TextCodec.h"

namespace {

// Restores the process-wide version override when the run ends.
class TForcedVersionScope {
 public:
  TForcedVersionScope() : FSaved(ForcedVersionNumber) {}
  ~TForcedVersionScope() { ForcedVersionNumber = FSaved; }

 private:
  std::int32_t FSaved;
};

// All settings written under one lock, so every text (the empty one
// included) is encoded exactly once.
std::unique_ptr<TQRCodeSymbol> MakeSymbol(const std::u16string& Text, const TCliOptions& Options) {
  auto Symbol = std::make_unique<TQRCodeSymbol>();
  Symbol->RegisterEncoder(enJapaneseSmallest, &CreateEncoder<TJapaneseEncoder>);
  Symbol->BeginUpdate();
  Symbol->SetData(Text);
  Symbol->SetErrorCorrectionOrdinal(Options.Level);
  Symbol->SetEncoding(Options.Encoding);
  Symbol->SetQuietZone(Options.QuietZone);
  Symbol->EndUpdate(true);
  return Symbol;
}

// The symbol at the forced version (or the smallest, or the first from the
// given version on with --grow). Raises EQRMatrixTooLarge when nothing fits.
std::unique_ptr<TQRCodeSymbol> BuildSymbol(const std::u16string& Text, const TCliOptions& Options) {
  const std::int32_t Last = (Options.Grow && Options.Version > 0) ? 40 : Options.Version;
  for (std::int32_t Version = Options.Version;; ++Version) {
    ForcedVersionNumber = Version;
    try {
      return MakeSymbol(Text, Options);
    } catch (const EQRMatrixTooLarge&) {
      if (Version >= Last) throw;
    }
  }
}

TSymbolInfo Describe(const std::u16string& Text, const TCliOptions& Options, const TQRCodeSymbol& Symbol) {
  const std::unique_ptr<TEncoder> Made =
      Options.Encoding == enJapaneseSmallest ? CreateEncoder<TJapaneseEncoder>() : CreateEncoder<TEncoder>();
  TEncoder& Encoder = *Made;
  std::int32_t Encoding = Options.Encoding;
  const TMode Mode = Encoder.SelectMode(Text, Encoding);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Options.Level);
  TQRCode Record;
  const std::u16string Filtered = Encoder.Encode(Text, Options.Encoding, Level, Record);
  return TSymbolInfo{Record.Version(), Options.Level,  Record.MaskPattern(), Mode,           Encoding,
                     Symbol.Columns(),  Filtered,       Options.Scale,       Options.PlotScale};
}

bool ToStandardOutput(const std::string& Path) { return Path.empty() || Path == "-"; }

int CannotWrite(const std::string& Path, const std::string& Reason, std::ostream& Err) {
  Err << "qrcode-cli: cannot write " << (ToStandardOutput(Path) ? "to standard output" : "'" + Path + "'");
  if (!Reason.empty()) Err << ": " << Reason;
  Err << "\n";
  return ExitUsage;
}

// What writes the output, chunk by chunk, through the function it is given.
using TChunkWriter = std::function<void(std::string_view Chunk)>;
using TEmitter = std::function<void(const TChunkWriter& Write)>;

// Hands what Emit writes to standard output or to the output file.
int WriteOutput(const TEmitter& Emit, const std::string& Path, std::ostream& Out, std::ostream& Err) {
  if (ToStandardOutput(Path)) {
    Emit([&](std::string_view Chunk) { Out.write(Chunk.data(), static_cast<std::streamsize>(Chunk.size())); });
    Out.flush();
    return Out ? ExitWritten : CannotWrite(Path, "", Err);
  }
  // The argument is UTF-8: the path is made from it as such, never through
  // the ANSI code page.
  const std::u8string Name(Path.begin(), Path.end());
  std::unique_ptr<FILE, int (*)(FILE*)> File = CreateFileAnew(std::filesystem::path(Name));
  if (!File) return CannotWrite(Path, std::strerror(errno ? errno : EIO), Err);
  errno = 0;
  bool Failed = false;
  Emit([&](std::string_view Chunk) {
    if (!Failed && std::fwrite(Chunk.data(), 1, Chunk.size(), File.get()) != Chunk.size()) Failed = true;
  });
  if (std::fflush(File.get()) != 0) Failed = true;
  if (std::fclose(File.release()) != 0) Failed = true;
  if (Failed) return CannotWrite(Path, std::strerror(errno ? errno : EIO), Err);
  return ExitWritten;
}

// Code points of Text (a surrogate pair is one character).
std::size_t CharacterCount(const std::u16string& Text) {
  std::size_t Count = 0;
  for (char16_t C : Text) Count += (C >= 0xDC00 && C <= 0xDFFF) ? 0 : 1;
  return Count;
}

// The symbols of a drawing file, one line each; what cannot be read is
// said on Err, and then the exit status is ExitUsage.
int ReadSymbolsBack(const std::string& PathText, bool Json, std::ostream& Out, std::ostream& Err) {
  const std::u8string Name(PathText.begin(), PathText.end());
  std::ifstream File(std::filesystem::path(Name), std::ios::binary);
  std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  if (!File && !File.eof()) {
    Err << "qrcode-cli: cannot read '" << PathText << "'\n";
    return ExitUsage;
  }
  const TDrawingRead Read = ReadDrawing(Bytes);
  for (const TFoundSymbol& Symbol : Read.Symbols) {
    static const char* const LevelNames[4] = {"L", "M", "Q", "H"};
    const double Size = (Symbol.Side + 8) * Symbol.ModuleSize;
    if (Json) {
      Out << FormatReadInfo(Symbol.BlockName, Symbol.Reading.Version, LevelNames[Symbol.Reading.Level], Size,
                            Symbol.Reading.Bytes);
    } else {
      Out << Symbol.BlockName << "\tversion " << Symbol.Reading.Version << "-" << LevelNames[Symbol.Reading.Level]
          << "\t" << FormatShortest(Size) << " units\t" << Symbol.Reading.Bytes << "\n";
    }
  }
  for (const std::string& Problem : Read.Problems) Err << "qrcode-cli: " << PathText << ": " << Problem << "\n";
  return Read.Problems.empty() ? ExitWritten : ExitUsage;
}

}  // namespace

int RunCli(const std::vector<std::string>& Arguments, std::istream& In, std::ostream& Out, std::ostream& Err) {
  const TParseResult Parsed = ParseCliOptions(Arguments);
  if (!Parsed.Error.empty()) {
    Err << "qrcode-cli: " << Parsed.Error << " (see --help)\n";
    return ExitUsage;
  }
  const TCliOptions& Options = Parsed.Options;
  if (Options.Help) {
    Out << CliUsage();
    return ExitWritten;
  }
  if (Options.ProgramVersion) {
    Out << "qrcode-cli " << ProgramVersion << "\n";
    return ExitWritten;
  }
  if (Options.ReadPath) {
    if (Options.Text) {
      Err << "qrcode-cli: --read takes no TEXT\n";
      return ExitUsage;
    }
    return ReadSymbolsBack(*Options.ReadPath, Options.Format == TOutputFormat::Info, Out, Err);
  }

  std::string Utf8;
  if (Options.Text) {
    Utf8 = *Options.Text;
  } else {
    char Chunk[1 << 16];
    errno = 0;
    while (In.read(Chunk, sizeof Chunk) || In.gcount() > 0) Utf8.append(Chunk, static_cast<std::size_t>(In.gcount()));
    if (In.bad()) {
      Err << "qrcode-cli: cannot read standard input: " << std::strerror(errno ? errno : EIO) << "\n";
      return ExitUsage;
    }
  }
  const std::optional<std::u16string> Text = UTF8ToUTF16(Utf8);
  if (!Text) {
    Err << "qrcode-cli: the text is not valid UTF-8\n";
    return ExitUsage;
  }

  std::u16string BlockName;
  if (Options.BlockName) {
    const std::optional<std::u16string> Name = UTF8ToUTF16(*Options.BlockName);
    if (!Name) {
      Err << "qrcode-cli: the block name is not valid UTF-8\n";
      return ExitUsage;
    }
    BlockName = *Name;
  } else {
    BlockName = ProposedBlockName(*Text);
  }

  const TForcedVersionScope Scope;
  std::string Output;
  try {
    const std::unique_ptr<TQRCodeSymbol> Symbol = BuildSymbol(*Text, Options);
    // An encoding that keeps only some characters says what it left out.
    const std::size_t Dropped = CharacterCount(*Text) - CharacterCount(Symbol->FilteredData());
    if (Dropped > 0)
      Err << "qrcode-cli: encoding " << Options.Encoding << " dropped " << Dropped << " of " << CharacterCount(*Text)
          << " characters\n";
    // The drawn formats are checked before anything is written.
    if (Options.Format == TOutputFormat::Lsp || Options.Format == TOutputFormat::Dxf || Options.Format == TOutputFormat::Svg) {
      try {
        CheckBlockBeforeWriting(*Symbol, Options.Style);
      } catch (const EBlockCheckError& Error) {
        Err << "qrcode-cli: " << Error.what() << "\n";
        return ExitUsage;
      }
    }
    switch (Options.Format) {
      case TOutputFormat::Grid: Output = FormatGrid(*Symbol); break;
      case TOutputFormat::Text: Output = FormatText(*Symbol, Options.Invert); break;
      case TOutputFormat::Svg: Output = FormatSvg(*Symbol, Options.ModulePixels, Options.Style); break;
      case TOutputFormat::Png: Output = FormatPng(*Symbol, Options.ModulePixels); break;
      case TOutputFormat::Info: {
        const TSymbolInfo Info = Describe(*Text, Options, *Symbol);
        Output = FormatInfo(Info);
        if (Info.PlotScale > 0 && PrintedModuleMillimetres(Info) < SmallestPrintedModule)
          Err << "qrcode-cli: warning: a module prints " << FormatShortest(PrintedModuleMillimetres(Info))
              << " mm wide, under " << FormatShortest(SmallestPrintedModule) << " mm: many scanners will fail\n";
        break;
      }
      case TOutputFormat::Lsp:
      case TOutputFormat::Dxf: {
        // Block files stream to their destination instead of being held whole.
        const TItemProducer Produce = [&](const TItemSink& Sink) {
          if (Options.Format == TOutputFormat::Lsp)
            EmitBlockScript(*Symbol, BlockName, Options.Scale, Sink, {}, Options.Style);
          else
            EmitBlockDxf(*Symbol, Sink, {}, Options.Style);
        };
        return WriteOutput(
            [&](const TChunkWriter& Write) {
              TLineBuffer Buffer(Write);
              Produce(Buffer.Sink());
              Buffer.Finish();
            },
            Options.OutputPath, Out, Err);
      }
    }
  } catch (const EQRMatrixTooLarge& Error) {
    Err << "qrcode-cli: " << Error.what() << "\n";
    return ExitTooLarge;
  }

  return WriteOutput([&](const TChunkWriter& Write) { Write(Output); }, Options.OutputPath, Out, Err);
}
