#include "cli/CliRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "app/words/Catalogue.h"
#include "app/words/Language.h"
#include "cli/BatchRun.h"
#include "cli/CliFormats.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/CliPng.h"
#include "cli/CliSymbol.h"
#include "cli/ReadCad.h"
#include "drawing/BlockCheck.h"
#include "drawing/BlockDxf.h"
#include "drawing/BlockName.h"
#include "drawing/BlockScript.h"
#include "drawing/DrawingReader.h"
#include "drawing/LineFile.h"
#include "platform/AnsiText.h"
#include "platform/UserLanguage.h"
#include "qrcode/QRCodeSymbol.h"
#include "text/TextCodec.h"

namespace {

// The symbols of a drawing file, one line each (and a line for each
// placement); what cannot be read is said on Err, and then the exit status
// is ExitUsage. The file is read as a stream, never held whole.
int ReadSymbolsBack(const std::string& PathText, const TCliOptions& Options, std::ostream& Out, std::ostream& Err) {
  const std::filesystem::path Path(std::u8string(PathText.begin(), PathText.end()));
  const auto CannotRead = [&](const std::string& Reason) {
    Err << "qrcode-cli: cannot read '" << TerminalText(PathText) << "': " << Reason << "\n";
    return ExitUsage;
  };
  std::error_code Error;
  if (std::filesystem::is_directory(Path, Error)) return CannotRead(std::strerror(EISDIR));
  errno = 0;
  std::ifstream File(Path, std::ios::binary);
  if (!File) return CannotRead(std::strerror(errno ? errno : ENOENT));
  TDrawingRead Read = ReadDrawing(File);
  if (File.bad()) return CannotRead(std::strerror(errno ? errno : EIO));
  return WriteDrawingRead(std::move(Read), PathText,
                          Options.Format == TOutputFormat::Info ? FormatReadInfo : FormatReadLine, Options.OutputPath,
                          Out, Err);
}

// The reading runs write lines of text or JSON to -o, and nothing else of
// the options means anything to them: an option given with them is said
// rather than ignored. Nothing when every option given means something.
std::optional<std::string> OptionUnusedInReading(const TCliOptions& Options, std::string_view Reading) {
  static constexpr std::string_view Used[] = {"--read", "--read-cad", "--format", "--output"};
  for (const std::string& Given : Options.Given)
    if (std::find(std::begin(Used), std::end(Used), Given) == std::end(Used))
      return std::string(Given) + " means nothing with " + std::string(Reading);
  if (Options.Format != TOutputFormat::Text && Options.Format != TOutputFormat::Info)
    return std::string(Reading) + " writes text or info (-f info: JSON), no other format";
  return std::nullopt;
}

// Help, the version, --read and --batch: the runs that encode no TEXT.
// Their exit status; nothing when the run encodes a text.
std::optional<int> RunWithoutText(const TCliOptions& Options, std::istream& In, std::ostream& Out, std::ostream& Err) {
  if (Options.Help) {
    Out << CliUsage();
    return ExitWritten;
  }
  if (Options.ProgramVersion) {
    Out << "qrcode-cli " << ProgramVersion << "\n";
    return ExitWritten;
  }
  if (Options.ReadPath && Options.Text) {
    Err << "qrcode-cli: --read takes no TEXT\n";
    return ExitUsage;
  }
  if (Options.ReadCad && (Options.Text || Options.ReadPath)) {
    Err << "qrcode-cli: --read-cad takes no TEXT and no --read\n";
    return ExitUsage;
  }
  if (Options.ReadPath || Options.ReadCad)
    if (const std::optional<std::string> Unused =
            OptionUnusedInReading(Options, Options.ReadPath ? "--read" : "--read-cad")) {
      Err << "qrcode-cli: " << *Unused << " (see --help)\n";
      return ExitUsage;
    }
  if (Options.ReadPath) return ReadSymbolsBack(*Options.ReadPath, Options, Out, Err);
  if (Options.ReadCad)
    return ReadCadDrawing(*Options.ReadCad, Options.Format == TOutputFormat::Info, Options.OutputPath, Out, Err);
  if (Options.BatchPath) return RunBatch(Options, In, Out, Err);
  if (Options.LayoutColumns > 0 || Options.SkipBad || Options.InputCharset) {
    Err << "qrcode-cli: --layout, --skip-bad and --input-encoding go with --batch\n";
    return ExitUsage;
  }
  return std::nullopt;
}

// Which versions the text did not fit, at which level, and what may help.
std::string TooLargeWords(const TCliOptions& Options) {
  static const char* const Levels[4] = {"L", "M", "Q", "H"};
  const std::string Level = std::string(" at level ") + Levels[Options.Level & 3];
  if (Options.Version == 0) return "the text does not fit in any version" + Level;
  if (Options.Grow) return "the text does not fit in versions " + std::to_string(Options.Version) + " to 40" + Level;
  return "the text does not fit in version " + std::to_string(Options.Version) + Level +
         (Options.Version < 40 ? " (--grow tries the larger versions)" : "");
}

// The text to encode: TEXT, or all of standard input. Nothing, said on Err,
// when it cannot be read or is no UTF-8.
std::optional<std::u16string> ReadText(const TCliOptions& Options, std::istream& In, std::ostream& Err) {
  std::string Utf8;
  if (Options.Text) {
    Utf8 = *Options.Text;
  } else {
    char Chunk[1 << 16];
    errno = 0;
    while (In.read(Chunk, sizeof Chunk) || In.gcount() > 0) Utf8.append(Chunk, static_cast<std::size_t>(In.gcount()));
    if (In.bad()) {
      Err << "qrcode-cli: cannot read standard input: " << std::strerror(errno ? errno : EIO) << "\n";
      return std::nullopt;
    }
  }
  std::optional<std::u16string> Text = UTF8ToUTF16(Utf8);
  if (!Text) Err << "qrcode-cli: the text is not valid UTF-8\n";
  return Text;
}

// --name, or the name the window proposes for Text (for a script, one its
// code page can carry). Nothing, said on Err, for a name that is no UTF-8.
std::optional<std::u16string> BlockNameFor(const TCliOptions& Options, const std::u16string& Text, std::ostream& Err) {
  if (!Options.BlockName)
    return Options.Format == TOutputFormat::Lsp ? ProposedScriptBlockName(Text) : ProposedBlockName(Text);
  std::optional<std::u16string> Name = UTF8ToUTF16(*Options.BlockName);
  if (!Name) Err << "qrcode-cli: the block name is not valid UTF-8\n";
  return Name;
}

// The output of the formats that are made whole before writing.
std::string FormatWhole(const TQRCodeSymbol& Symbol, const std::u16string& Text, const TCliOptions& Options,
                        std::ostream& Err) {
  switch (Options.Format) {
    case TOutputFormat::Grid: return FormatGrid(Symbol);
    case TOutputFormat::Svg: return FormatSvg(Symbol, Options.ModulePixels, Options.Style);
    case TOutputFormat::Png: return FormatPng(Symbol, Options.ModulePixels);
    case TOutputFormat::Info: {
      const TSymbolInfo Info = Describe(Text, Options, Symbol);
      if (Info.PlotScale > 0)
        if (const std::optional<std::string> Warning = PrintedModuleWarning(PrintedModuleMillimetres(Info)))
          Err << "qrcode-cli: " << *Warning << "\n";
      return FormatInfo(Info);
    }
    default: return FormatText(Symbol, Options.Invert);
  }
}

// Block files stream to their destination instead of being held whole.
int WriteBlockFile(const TQRCodeSymbol& Symbol, const std::u16string& BlockName, const TCliOptions& Options,
                   std::ostream& Out, std::ostream& Err) {
  return WriteOutput(
      [&](const TTextSink& Write) {
        TLineBuffer Buffer(Write);
        if (Options.Format == TOutputFormat::Lsp)
          EmitBlockScript(Symbol, BlockName, Options.Scale, Buffer.Sink(), {}, Options.Style,
                          SayWide(TWord::ScriptNotMade));
        else
          EmitBlockDxf(Symbol, Buffer.Sink(), {}, Options.Style);
        Buffer.Finish();
      },
      Options.OutputPath, Out, Err);
}

// Text's symbol in the options' format, to the output. Raises
// EQRMatrixTooLarge when the text does not fit.
int WriteSymbol(const std::u16string& Text, const std::u16string& BlockName, const TCliOptions& Options,
                std::ostream& Out, std::ostream& Err) {
  const TForcedVersionScope Scope;
  const std::unique_ptr<TQRCodeSymbol> Symbol = BuildSymbol(Text, Options);
  // An encoding that keeps only some characters says what it left out.
  const std::size_t Dropped = CodePointCount(Text) - CodePointCount(Symbol->FilteredData());
  if (Dropped > 0)
    Err << "qrcode-cli: encoding " << Options.Encoding << " dropped " << Dropped << " of " << CodePointCount(Text)
        << " characters\n";
  // A code that holds nothing is no code a user meant, as the window refuses an empty text.
  if (Symbol->FilteredData().empty() && !Options.AllowEmpty) {
    Err << "qrcode-cli: the code would hold nothing ("
        << (Text.empty() ? "the text is empty" : "the encoding dropped every character")
        << "): --allow-empty writes it\n";
    return ExitUsage;
  }
  // The script writes the name in the system's code page: a character it
  // lacks would arrive as another.
  if (Options.Format == TOutputFormat::Lsp)
    if (const std::vector<char32_t> Lacking = BlockNameFaults(BlockName, true).Lacking; !Lacking.empty()) {
      Err << "qrcode-cli: the block name holds ";
      for (std::size_t I = 0; I < Lacking.size(); ++I) Err << (I ? ", '" : "'") << ShownCharacter(Lacking[I]) << "'";
      Err << ", which the system's code page lacks\n";
      return ExitUsage;
    }
  // The drawn formats are checked before anything is written.
  const bool Drawn = Options.Format == TOutputFormat::Lsp || Options.Format == TOutputFormat::Dxf;
  if (Drawn || Options.Format == TOutputFormat::Svg) {
    try {
      CheckBlockBeforeWriting(*Symbol, Options.Style);
    } catch (const EBlockCheckError& Error) {
      Err << "qrcode-cli: " << Explained(Error) << "\n";
      return ExitUsage;
    }
  }
  if (const std::optional<std::string> Warning =
          UnusedPlotScaleWarning(Options.PlotScale, Options.Format == TOutputFormat::Info))
    Err << "qrcode-cli: " << *Warning << "\n";
  if (Options.Format == TOutputFormat::Dxf && Options.ScaleGiven)
    Err << "qrcode-cli: warning: --scale does not change a DXF block file, which stays at one unit a module; the "
           "CAD application applies the scale when it inserts the block\n";
  // The picture formats draw no block: a name or an insertion scale given
  // with them is said, not silently dropped.
  const bool Picture = Options.Format == TOutputFormat::Svg || Options.Format == TOutputFormat::Png ||
                       Options.Format == TOutputFormat::Text || Options.Format == TOutputFormat::Grid;
  if (Picture && Options.BlockName)
    Err << "qrcode-cli: warning: --name names the block of a script or a DXF; this format draws no block\n";
  if (Picture && Options.ScaleGiven)
    Err << "qrcode-cli: warning: --scale is the block's insertion scale in a script; this format draws no block"
        << (Options.Format == TOutputFormat::Svg || Options.Format == TOutputFormat::Png ? " (--module-px sizes it)"
                                                                                         : "")
        << "\n";
  if (Drawn) return WriteBlockFile(*Symbol, BlockName, Options, Out, Err);
  const std::string Output = FormatWhole(*Symbol, Text, Options, Err);
  return WriteOutput([&](const TTextSink& Write) { Write(Output); }, Options.OutputPath, Out, Err);
}

}  // namespace

int RunCli(const std::vector<std::string>& Arguments, std::istream& In, std::ostream& Out, std::ostream& Err) {
  const TExpected<TCliOptions> Parsed = ParseCliOptions(Arguments);
  // Said in the language the user named, else in the user's own.
  SetSpokenLanguage(ChosenLanguage(Parsed ? Parsed->Language : std::nullopt, UserInterfaceLanguage()));
  if (!Parsed) {
    Err << "qrcode-cli: " << Parsed.Error() << " (see --help)\n";
    return ExitUsage;
  }
  const TCliOptions& Options = *Parsed;
  if (const std::optional<int> Status = RunWithoutText(Options, In, Out, Err)) return *Status;
  const std::optional<std::u16string> Text = ReadText(Options, In, Err);
  if (!Text) return ExitUsage;
  const std::optional<std::u16string> BlockName = BlockNameFor(Options, *Text, Err);
  if (!BlockName) return ExitUsage;
  try {
    return WriteSymbol(*Text, *BlockName, Options, Out, Err);
  } catch (const EQRMatrixTooLarge& Error) {
    Err << "qrcode-cli: " << Error.what() << ": " << TooLargeWords(Options) << "\n";
    return ExitTooLarge;
  }
}
