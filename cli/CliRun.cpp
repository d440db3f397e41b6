#include "cli/CliRun.h"

#include <fstream>
#include <memory>
#include <optional>

#include "cli/CliFormats.h"
#include "cli/CliOptions.h"
#include "cad/BlockDxf.h"
#include "cad/BlockName.h"
#include "cad/BlockScript.h"
#include "cad/LineFile.h"
#include "qrcode/Encoder.h"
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
  TEncoder Encoder;
  std::int32_t Encoding = Options.Encoding;
  const TMode Mode = Encoder.SelectMode(Text, Encoding);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Options.Level);
  TQRCode Record;
  const std::u16string Filtered = Encoder.Encode(Text, Options.Encoding, Level, Record);
  return TSymbolInfo{Record.Version(), Options.Level, Record.MaskPattern(), Mode, Encoding, Symbol.Columns(), Filtered};
}

bool WriteAll(const std::string& Bytes, const std::string& Path, std::ostream& Out) {
  if (Path.empty()) {
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    Out.flush();
    return static_cast<bool>(Out);
  }
  std::ofstream File(Path, std::ios::binary | std::ios::trunc);
  if (!File) return false;
  File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  File.close();
  return static_cast<bool>(File);
}

int CannotWrite(const std::string& Path, std::ostream& Err) {
  Err << "qrcode-cli: cannot write " << (Path.empty() ? "to standard output" : "'" + Path + "'") << "\n";
  return ExitUsage;
}

int WriteItems(const TItemProducer& Produce, const std::string& Path, std::ostream& Out, std::ostream& Err) {
  std::ofstream File;
  if (!Path.empty()) {
    File.open(Path, std::ios::binary | std::ios::trunc);
    if (!File) return CannotWrite(Path, Err);
  }
  std::ostream& Target = Path.empty() ? Out : File;
  TLineBuffer Buffer([&](std::string_view Chunk) { Target.write(Chunk.data(), static_cast<std::streamsize>(Chunk.size())); });
  Produce(Buffer.Sink());
  Buffer.Finish();
  Target.flush();
  if (!Path.empty()) File.close();
  if (!Target) return CannotWrite(Path, Err);
  return ExitWritten;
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

  std::string Utf8;
  if (Options.Text) {
    Utf8 = *Options.Text;
  } else {
    char Chunk[1 << 16];
    while (In.read(Chunk, sizeof Chunk) || In.gcount() > 0) Utf8.append(Chunk, static_cast<std::size_t>(In.gcount()));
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
    switch (Options.Format) {
      case TOutputFormat::Grid: Output = FormatGrid(*Symbol); break;
      case TOutputFormat::Text: Output = FormatText(*Symbol); break;
      case TOutputFormat::Svg: Output = FormatSvg(*Symbol); break;
      case TOutputFormat::Info: Output = FormatInfo(Describe(*Text, Options, *Symbol)); break;
      case TOutputFormat::Lsp:
      case TOutputFormat::Dxf: {
        // Block files stream to their destination instead of being held whole.
        const TItemProducer Produce = [&](const TItemSink& Sink) {
          if (Options.Format == TOutputFormat::Lsp)
            EmitBlockScript(*Symbol, BlockName, Options.Scale, Sink);
          else
            EmitBlockDxf(*Symbol, Sink);
        };
        return WriteItems(Produce, Options.OutputPath, Out, Err);
      }
    }
  } catch (const EQRMatrixTooLarge& Error) {
    Err << "qrcode-cli: " << Error.what() << "\n";
    return ExitTooLarge;
  }

  if (!WriteAll(Output, Options.OutputPath, Out)) return CannotWrite(Options.OutputPath, Err);
  return ExitWritten;
}
