#include "cli/CliOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "cad/BlockName.h"
#include "qrcode/JapaneseEncoder.h"
#include "qrcode/TextCodec.h"

namespace {

constexpr std::size_t MaxBlockNameLength = 255;

bool ParseInt(const std::string& Text, std::int32_t Min, std::int32_t Max, std::int32_t& Value) {
  std::int32_t Parsed = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Parsed);
  if (Ec != std::errc() || Ptr != End || Text.empty() || Parsed < Min || Parsed > Max) return false;
  Value = Parsed;
  return true;
}

struct TOptionSpec {
  const char* Short;
  const char* Long;
  bool TakesValue;
};

constexpr TOptionSpec OptionSpecs[] = {
    {"-l", "--level", true},   {"-v", "--version", true}, {nullptr, "--grow", false},
    {nullptr, "--encoding", true}, {nullptr, "--quiet-zone", true}, {"-f", "--format", true},
    {"-o", "--output", true},  {"-h", "--help", false},   {nullptr, "--name", true},
    {nullptr, "--scale", true}, {nullptr, "--module-px", true}, {nullptr, "--invert", false},
    {nullptr, "--background", true}, {nullptr, "--geometry", true}, {nullptr, "--plot-scale", true},
    {nullptr, "--read", true}, {nullptr, "--batch", true}, {nullptr, "--layout", true},
    {nullptr, "--skip-bad", false},
    {"-V", "--program-version", false},
};

// Applies one option with its value; returns an error text or "".
std::string Apply(const std::string& Long, const std::string& Value, TCliOptions& Options) {
  if (Long == "--level") {
    static const std::pair<const char*, TErrorCorrectionOrdinal> Levels[] = {
        {"L", ecoL}, {"M", ecoM}, {"Q", ecoQ}, {"H", ecoH}, {"l", ecoL}, {"m", ecoM}, {"q", ecoQ}, {"h", ecoH}};
    for (const auto& [Name, Ordinal] : Levels)
      if (Value == Name) {
        Options.Level = Ordinal;
        return "";
      }
    return "invalid level '" + Value + "': expected L, M, Q or H";
  }
  if (Long == "--version")
    return ParseInt(Value, 0, 40, Options.Version) ? "" : "invalid version '" + Value + "': expected 0 to 40";
  if (Long == "--encoding")
    return ParseInt(Value, enAutomatic, enJapaneseSmallest, Options.Encoding) ? "" : "invalid encoding '" + Value + "': expected 0 to 6";
  if (Long == "--quiet-zone")
    return ParseInt(Value, 0, 100, Options.QuietZone) ? "" : "invalid quiet zone '" + Value + "': expected 0 to 100";
  if (Long == "--format") {
    static const std::pair<const char*, TOutputFormat> Formats[] = {
        {"text", TOutputFormat::Text}, {"grid", TOutputFormat::Grid}, {"info", TOutputFormat::Info},
        {"svg", TOutputFormat::Svg},   {"png", TOutputFormat::Png},   {"lsp", TOutputFormat::Lsp},
        {"dxf", TOutputFormat::Dxf}};
    for (const auto& [Name, Format] : Formats)
      if (Value == Name) {
        Options.Format = Format;
        return "";
      }
    return "invalid format '" + Value + "': expected text, grid, info, svg, png, lsp or dxf";
  }
  if (Long == "--output") {
    if (Value.empty()) return "empty output file name";
    Options.OutputPath = Value;
    return "";
  }
  if (Long == "--name") {
    // The window never writes a block under a blank name or one longer than its box holds.
    const std::optional<std::u16string> Name = UTF8ToUTF16(Value);
    if (!Name) return "the block name is not valid UTF-8";
    if (IsBlankText(*Name))
      return "blank block name: a block needs a name";
    if (Name->size() > MaxBlockNameLength) return "block name longer than 255 characters";
    Options.BlockName = Value;
    return "";
  }
  if (Long == "--background") {
    if (Value != "white" && Value != "none") return "invalid background '" + Value + "': expected white or none";
    Options.Style.Background = Value == "white";
    return "";
  }
  if (Long == "--geometry") {
    if (Value != "modules" && Value != "rectangles")
      return "invalid geometry '" + Value + "': expected modules or rectangles";
    Options.Style.Geometry = Value == "modules" ? TBlockGeometry::Modules : TBlockGeometry::Rectangles;
    return "";
  }
  if (Long == "--module-px")
    return ParseInt(Value, 1, 100, Options.ModulePixels) ? "" : "invalid module size '" + Value + "': expected 1 to 100";
  if (Long == "--read") {
    if (Value.empty()) return "empty file name to read";
    Options.ReadPath = Value;
    return "";
  }
  if (Long == "--batch") {
    if (Value.empty()) return "empty batch file name";
    Options.BatchPath = Value;
    return "";
  }
  if (Long == "--layout")
    return ParseInt(Value, 1, 10000, Options.LayoutColumns) ? "" : "invalid layout '" + Value + "': expected 1 to 10000 columns";
  if (Long == "--plot-scale") {
    double Parsed = 0;
    const char* End = Value.data() + Value.size();
    const auto [Ptr, Ec] = std::from_chars(Value.data(), End, Parsed);
    if (Value.empty() || Ec != std::errc() || Ptr != End || !std::isfinite(Parsed) || !(Parsed > 0))
      return "invalid plot scale '" + Value + "': expected a number above 0 (1:N)";
    Options.PlotScale = Parsed;
    return "";
  }
  if (Long == "--scale") {
    double Parsed = 0;
    const char* End = Value.data() + Value.size();
    const auto [Ptr, Ec] = std::from_chars(Value.data(), End, Parsed);
    if (Value.empty() || Ec != std::errc() || Ptr != End || !std::isfinite(Parsed))
      return "invalid scale '" + Value + "': expected a number with a period as decimal separator";
    if (!(Parsed >= std::numeric_limits<double>::min()))
      return "invalid scale '" + Value + "': expected a number greater than 0";
    Options.Scale = Parsed;
    return "";
  }
  if (Long == "--grow") Options.Grow = true;
  if (Long == "--skip-bad") Options.SkipBad = true;
  if (Long == "--help") Options.Help = true;
  if (Long == "--invert") Options.Invert = true;
  if (Long == "--program-version") Options.ProgramVersion = true;
  return "";
}

}  // namespace

TParseResult ParseCliOptions(const std::vector<std::string>& Arguments) {
  TParseResult Result;
  bool OptionsEnded = false;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    if (OptionsEnded || Argument.empty() || Argument[0] != '-' || Argument == "-") {
      if (Result.Options.Text) {
        Result.Error = "more than one TEXT argument (quote a text with spaces)";
        return Result;
      }
      Result.Options.Text = Argument;
      continue;
    }
    if (Argument == "--") {
      OptionsEnded = true;
      continue;
    }
    std::string Name = Argument;
    std::optional<std::string> Value;
    if (const auto Equals = Argument.find('='); Argument.rfind("--", 0) == 0 && Equals != std::string::npos) {
      Name = Argument.substr(0, Equals);
      Value = Argument.substr(Equals + 1);
    }
    const TOptionSpec* Spec = nullptr;
    for (const TOptionSpec& Candidate : OptionSpecs)
      if ((Candidate.Short && Name == Candidate.Short) || Name == Candidate.Long) Spec = &Candidate;
    if (!Spec) {
      Result.Error = "unknown option '" + Name + "'";
      return Result;
    }
    if (Spec->TakesValue && !Value) {
      if (I + 1 >= Arguments.size()) {
        Result.Error = "option '" + Name + "' needs a value";
        return Result;
      }
      Value = Arguments[++I];
    } else if (!Spec->TakesValue && Value) {
      Result.Error = "option '" + Name + "' takes no value";
      return Result;
    }
    Result.Error = Apply(Spec->Long, Value.value_or(""), Result.Options);
    if (!Result.Error.empty()) return Result;
  }
  return Result;
}

std::string CliUsage() {
  return "Usage: qrcode-cli [OPTIONS] [TEXT]\n"
         "       qrcode-cli --batch FILE -f lsp|dxf|info [OPTIONS]\n"
         "Encodes TEXT (or all of standard input, UTF-8, kept unchanged) as a QR Code symbol.\n"
         "\n"
         "  -l, --level L|M|Q|H    error-correction level (default M)\n"
         "  -v, --version N        0: smallest version that fits (default); 1-40: exactly that version\n"
         "      --grow             with --version N: try N, N+1, ... 40 and keep the first that fits\n"
         "      --encoding N       0 automatic (default), 1 numeric, 2 alphanumeric, 3 ISO-8859-1,\n"
         "                         4 UTF-8, 5 UTF-8 with byte-order mark, 6 Japanese, smallest\n"
         "                         (numeric, alphanumeric, byte and kanji segments, Shift JIS)\n"
         "      --quiet-zone N     light margin in modules, 0-100 (default 4)\n"
         "  -f, --format F         text (terminal, light text on dark background), grid (0/1 rows),\n"
         "                         info (one line of JSON), svg, png (1-bit greyscale), lsp (the\n"
         "                         AutoLISP block script makeQRCode.lsp), dxf (the DXF R12 block file);\n"
         "                         default text\n"
         "      --name NAME        block name in the script (default: QR_ and the cleaned text)\n"
         "      --scale S          insertion scale in the script, a number above 0 with a period as\n"
         "                         decimal separator (default 1.0)\n"
         "      --module-px N      SVG and PNG size of one module in pixels, 1-100 (default 8)\n"
         "      --plot-scale N     info: the drawing is in mm and printed at 1:N; adds the printed\n"
         "                         module and symbol size in mm, and warns under 0.3 mm a module\n"
         "      --background B     lsp, dxf, svg: white (default) or none, the paper as the quiet\n"
         "                         zone (choose none to plot in monochrome: a white SOLID prints black)\n"
         "      --geometry G       lsp, dxf, svg: modules (default, one square each) or rectangles\n"
         "                         (the fewest rectangles covering exactly the dark modules)\n"
         "      --invert           text format for a terminal with dark text on a light background\n"
         "      --read FILE        read the QR symbols of a DXF file or a block script back: per\n"
         "                         symbol its block name, version, level, size and text (-f info: JSON)\n"
         "      --batch FILE       many codes at once, one per line of FILE (\"-\": standard input):\n"
         "                         name<TAB>text, or CSV with a header name,text[,level][,version];\n"
         "                         UTF-8 (or UTF-16 with its mark). -f lsp: one script defining every\n"
         "                         block, -f dxf: one DXF with every block, -f info: one JSON line each.\n"
         "                         Every line is checked first: a bad line is reported with its number\n"
         "                         and nothing is written\n"
         "      --skip-bad         with --batch: write the good lines and list the bad ones\n"
         "      --layout COLUMNS   with --batch, lsp or dxf: also insert the blocks in rows of COLUMNS,\n"
         "                         each in a cell as large as the largest symbol, its name beneath\n"
         "  -o, --output FILE      write to FILE instead of standard output (\"-\": standard output);\n"
         "                         an existing FILE or link is replaced, never written through\n"
         "  -V, --program-version  show the program's version\n"
         "  -h, --help             show this help\n"
         "\n"
         "Exit status: 0 written, 1 the text does not fit, 2 usage or input error (--batch: also\n"
         "a bad line).\n";
}
