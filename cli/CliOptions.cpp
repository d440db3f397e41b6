/*
 * Turns the argument list into a TCliOptions or the message of the first fault found. A table of
 * rows drives the work: a row holds an option's spellings, its help and a function that checks a
 * value and stores it, while ParseCliOptions splits arguments into names, values and the one text.
 * An empty string from a row's function means success throughout. CliUsage walks the same rows to
 * lay out the help, so a new option needs just a new row. Faults in a single value are found as it
 * is read; the joint check of scale and plot scale waits for the end of the list, as the two may
 * come in either order.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "app/words/Language.h"
#include "cad/CadApplications.h"
#include "drawing/BlockName.h"
#include "qrcode/EncoderRegistry.h"
#include "text/TextCodec.h"

namespace {

// The whole text must be the number: "12a" stops from_chars at the 'a', so Ptr differs from End,
// and "+5" or " 5" does not parse at all. A number too large for 32 bits sets Ec. Value is written
// on success alone, so a refused argument leaves the default in place.
bool ParseInt(const std::string& Text, std::int32_t Min, std::int32_t Max, std::int32_t& Value) {
  std::int32_t Parsed = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Parsed);
  if (Ec != std::errc() || Ptr != End || Text.empty() || Parsed < Min || Parsed > Max) return false;
  Value = Parsed;
  return true;
}

// "" when Value is a whole number in Min..Max, stored in Field; else the
// message "invalid <What> '<Value>': expected <Expected>".
std::string SetInt(const std::string& Value, std::int32_t Min, std::int32_t Max, std::int32_t& Field, const char* What,
                   const char* Expected) {
  // The call stores the number as a side effect of the test; an empty string tells the caller that
  // Field now holds it.
  return ParseInt(Value, Min, Max, Field) ? ""
                                          : std::string("invalid ") + What + " '" + Value + "': expected " + Expected;
}

// Whether Value is a finite number written with a period, into Parsed.
bool ParseFinite(const std::string& Value, double& Parsed) {
  // from_chars ignores the locale, so "0.5" reads the same on a system that writes a comma, and
  // "0,5" fails because Ptr stops at the comma. Exponents such as "1e3" are taken.
  const char* End = Value.data() + Value.size();
  const auto [Ptr, Ec] = std::from_chars(Value.data(), End, Parsed);
  // from_chars also accepts "inf" and "nan", hence the isfinite test. Parsed may have been written
  // even when this is false, so callers pass a local and copy it after success.
  return !Value.empty() && Ec == std::errc() && Ptr == End && std::isfinite(Parsed);
}

// Pairs a spelling with its value, so one SetNamed serves every table below; several spellings may
// share a value.
template <typename T>
struct TNamedValue {
  const char* Name;
  T Value;
};

// Stores the value named Value from Names; false when none is.
template <typename T, std::size_t N>
bool SetNamed(const std::string& Value, const TNamedValue<T> (&Names)[N], T& Field) {
  // In any case, as -l h and -l H are both taken: -f SVG too.
  const auto Same = [&](std::string_view Name) {
    // The sizes are compared first because this form of std::equal takes no end for Value and
    // would read past a shorter one. Just A to Z are folded, independent of the locale.
    return Value.size() == Name.size() && std::equal(Name.begin(), Name.end(), Value.begin(), [](char A, char B) {
             const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
             return Lower(A) == Lower(B);
           });
  };
  for (const TNamedValue<T>& Named : Names)
    if (Same(Named.Name)) {
      // Field changes on a match alone; an unknown name leaves the earlier value.
      Field = Named.Value;
      return true;
    }
  return false;
}

constexpr TNamedValue<TErrorCorrectionOrdinal> LevelNames[] = {{"L", ecoL}, {"M", ecoM}, {"Q", ecoQ}, {"H", ecoH}};
// The message of --format and its help spell these names out again, so a format added here has to
// be added in both.
constexpr TNamedValue<TOutputFormat> FormatNames[] = {{"text", TOutputFormat::Text}, {"grid", TOutputFormat::Grid},
                                                      {"info", TOutputFormat::Info}, {"svg", TOutputFormat::Svg},
                                                      {"png", TOutputFormat::Png},   {"lsp", TOutputFormat::Lsp},
                                                      {"dxf", TOutputFormat::Dxf}};
constexpr TNamedValue<bool> BackgroundNames[] = {{"white", true}, {"none", false}};
// The names --input-encoding takes: the usual labels of each set.
// ISO-8859-1 is read as Windows-1252, as web browsers do: the control
// codes it has in 0x80-0x9F are in no text.
constexpr TNamedValue<TByteCharset> InputCharsetNames[] = {
    {"utf-8", TByteCharset::UTF8},           {"utf8", TByteCharset::UTF8},
    {"shift-jis", TByteCharset::ShiftJIS},   {"shift_jis", TByteCharset::ShiftJIS},
    {"sjis", TByteCharset::ShiftJIS},        {"cp932", TByteCharset::ShiftJIS},
    {"windows-31j", TByteCharset::ShiftJIS}, {"windows-1252", TByteCharset::Windows1252},
    {"cp1252", TByteCharset::Windows1252},   {"latin-1", TByteCharset::Windows1252},
    {"latin1", TByteCharset::Windows1252},   {"iso-8859-1", TByteCharset::Windows1252},
};
constexpr TNamedValue<TBlockGeometry> GeometryNames[] = {
    {"modules", TBlockGeometry::Modules}, {"rectangles", TBlockGeometry::Rectangles}, {"hatch", TBlockGeometry::Hatch}};

// The checks run on a UTF-16 copy, while the UTF-8 bytes are stored as given. The order decides
// the message when a name has several faults: one both too long and with a forbidden character is
// reported as too long.
std::string ApplyName(const std::string& Value, TCliOptions& Options) {
  // The window never writes a block under a blank name or one longer than its box holds.
  const std::optional<std::u16string> Name = UTF8ToUTF16(Value);
  if (!Name) return "the block name is not valid UTF-8";
  const TBlockNameFaults Faults = BlockNameFaults(*Name);
  if (Faults.Blank) return "blank block name: a block needs a name";
  if (Faults.TooLong) return "block name longer than 255 characters";
  if (Faults.Forbidden) return ForbiddenNameMessage(*Faults.Forbidden);
  Options.BlockName = Value;
  return "";
}

std::string ApplyScale(const std::string& Value, TCliOptions& Options) {
  double Parsed = 0;
  if (!ParseFinite(Value, Parsed))
    return "invalid scale '" + Value + "': expected a number with a period as decimal separator";
  // min() is the smallest positive normal double, about 2.2e-308, so zero, negative numbers and
  // subnormal ones are all refused here.
  if (!(Parsed >= std::numeric_limits<double>::min()))
    return "invalid scale '" + Value + "': expected a number greater than 0";
  Options.Scale = Parsed;
  // Tells an explicit "--scale 1" from the default, which has the same value.
  Options.ScaleGiven = true;
  return "";
}

// Zero must be refused because PlotScale 0 stands for "not given". A very small N passes here;
// ParseCliOptions later checks that the division by it stays finite.
std::string ApplyPlotScale(const std::string& Value, TCliOptions& Options) {
  double Parsed = 0;
  if (!ParseFinite(Value, Parsed) || !(Parsed > 0))
    return "invalid plot scale '" + Value + "': expected a number above 0 (1:N)";
  Options.PlotScale = Parsed;
  return "";
}

// One option: how it is written, what --help says of it, and what it does.
// The one place an option is listed: parsing, checking and --help read it.
struct TOptionRow {
  const char* Short;  // or nullptr
  const char* Long;
  // ParseCliOptions decides from this pointer whether to consume a value, so a row with an Apply
  // that reads its argument needs a placeholder. Rows without one ignore the argument, set a flag
  // and return an empty string through the comma operator.
  const char* Placeholder;  // the value's name in --help; nullptr for an option without a value
  const char* Help;         // --help's lines, separated by "\n"
  // Checks and stores the value (empty for an option without one): "" or
  // the message of the usage error.
  std::string (*Apply)(const std::string& Value, TCliOptions& Options);
};

// In the order --help lists them.
constexpr TOptionRow OptionRows[] = {
    {"-l", "--level", "L|M|Q|H", "error-correction level (default M)",
     [](const std::string& V, TCliOptions& O) -> std::string {
       return SetNamed(V, LevelNames, O.Level) ? "" : "invalid level '" + V + "': expected L, M, Q or H";
     }},
    {"-v", "--version", "N",
     "0: smallest version that fits (default); 1-40: exactly that version;\n"
     "without N (last): the program's version",
     [](const std::string& V, TCliOptions& O) { return SetInt(V, 0, 40, O.Version, "version", "0 to 40"); }},
    {nullptr, "--grow", nullptr, "with --version N: try N, N+1, ... 40 and keep the first that fits",
     [](const std::string&, TCliOptions& O) { return O.Grow = true, std::string(); }},
    {nullptr, "--encoding", "N",
     "0 automatic (default), 1 numeric, 2 alphanumeric, 3 ISO-8859-1,\n"
     "4 UTF-8, 5 UTF-8 with byte-order mark, 6 Japanese, smallest\n"
     "(numeric, alphanumeric, byte and kanji segments, Shift JIS;\n"
     "a text Shift JIS cannot hold as 7), 7 UTF-8 with ECI (the\n"
     "designator tells readers the bytes are UTF-8)",
     [](const std::string& V, TCliOptions& O) {
       // The bounds come from the encoding constants but the message has its range written out, so
       // a change of LastEncoding needs the text and the help changed too.
       return SetInt(V, enAutomatic, LastEncoding, O.Encoding, "encoding", "0 to 7");
     }},
    {nullptr, "--quiet-zone", "N", "light margin in modules, 0-100 (default 4)",
     [](const std::string& V, TCliOptions& O) { return SetInt(V, 0, 100, O.QuietZone, "quiet zone", "0 to 100"); }},
    {"-f", "--format", "F",
     "text (terminal, light text on dark background), grid (0/1 rows),\n"
     "info (one line of JSON), svg, png (1-bit greyscale), lsp (the\n"
     "AutoLISP block script makeQRCode.lsp), dxf (the DXF R12 block file);\n"
     "default text",
     [](const std::string& V, TCliOptions& O) -> std::string {
       return SetNamed(V, FormatNames, O.Format)
                  ? ""
                  : "invalid format '" + V + "': expected text, grid, info, svg, png, lsp or dxf";
     }},
    {nullptr, "--name", "NAME", "block name in the script (default: QR_ and the cleaned text)", ApplyName},
    {nullptr, "--scale", "S",
     "insertion scale, a number above 0 with a period as decimal\n"
     "separator (default 1.0): the script inserts the block at it, a\n"
     "--batch --layout INSERT carries it; a DXF block file stays at one\n"
     "unit a module (the CAD application scales it when it inserts it)",
     ApplyScale},
    {nullptr, "--module-px", "N", "SVG and PNG size of one module in pixels, 1-100 (default 8)",
     [](const std::string& V, TCliOptions& O) { return SetInt(V, 1, 100, O.ModulePixels, "module size", "1 to 100"); }},
    {nullptr, "--plot-scale", "N",
     "info: the drawing is in mm and printed at 1:N; adds the printed\n"
     "module and symbol size in mm (symbol_mm with the quiet zone), and\n"
     "warns under 0.4 mm a module (under 0.3 mm many scanners fail)",
     ApplyPlotScale},
    {nullptr, "--background", "B",
     "lsp, dxf, svg: white (default) or none, the paper as the quiet\n"
     "zone (choose none to plot in monochrome: the default white SOLID\n"
     "prints black in a monochrome plot style and in LibreCAD's PDF export)",
     [](const std::string& V, TCliOptions& O) -> std::string {
       return SetNamed(V, BackgroundNames, O.Style.Background)
                  ? ""
                  : "invalid background '" + V + "': expected white or none";
     }},
    {nullptr, "--geometry", "G",
     "lsp, dxf, svg: modules (default, one square each), rectangles\n"
     "(the fewest rectangles covering exactly the dark modules) or hatch\n"
     "(one solid hatch; dxf: a release 2000 file)",
     [](const std::string& V, TCliOptions& O) -> std::string {
       return SetNamed(V, GeometryNames, O.Style.Geometry)
                  ? ""
                  : "invalid geometry '" + V + "': expected modules, rectangles or hatch";
     }},
    {nullptr, "--allow-empty", nullptr,
     "write a code that holds nothing (an empty text, or one whose every\n"
     "character --encoding drops), which is refused otherwise",
     [](const std::string&, TCliOptions& O) { return O.AllowEmpty = true, std::string(); }},
    {nullptr, "--invert", nullptr, "text format for a terminal with dark text on a light background",
     [](const std::string&, TCliOptions& O) { return O.Invert = true, std::string(); }},
    {nullptr, "--read", "FILE",
     "read the QR symbols of a DXF file or a block script back: per\n"
     "symbol its block name, version, level, size and text (-f info: JSON)",
     [](const std::string& V, TCliOptions& O) -> std::string {
       // An empty value can arrive as "--read=" or as an empty argument after the option.
       if (V.empty()) return "empty file name to read";
       O.ReadPath = V;
       return "";
     }},
    {nullptr, "--read-cad", "CAD",
     "the same for the drawing open in a running CAD application\n"
     "({applications};\n"
     "Windows), one line per block with the number of its placements",
     [](const std::string& V, TCliOptions& O) -> std::string {
       if (V.empty()) return "empty CAD application name";
       O.ReadCad = V;
       return "";
     }},
    {nullptr, "--batch", "FILE",
     "many codes at once, one per line of FILE (\"-\": standard input):\n"
     "name<TAB>text, or CSV with a header name,text[,level][,version];\n"
     "UTF-8, UTF-16 with its mark, or Shift JIS or Windows-1252 as the\n"
     "whole file shows (--input-encoding says it). -f lsp: one script\n"
     "defining every block, -f dxf: one DXF with every block, -f info: one\n"
     "JSON line each.\n"
     "Every line is checked first: a bad line is reported with its number\n"
     "and nothing is written",
     [](const std::string& V, TCliOptions& O) -> std::string {
       if (V.empty()) return "empty batch file name";
       O.BatchPath = V;
       return "";
     }},
    {nullptr, "--input-encoding", "NAME",
     "with --batch: the file's character set, utf-8, shift-jis (cp932)\n"
     "or windows-1252 (cp1252, latin-1); a byte-order mark still wins",
     [](const std::string& V, TCliOptions& O) -> std::string {
       // SetNamed needs a plain charset to write to, and the field is optional. Going through a
       // local keeps the field empty, meaning the set is decided from the file, until a name has
       // matched.
       TByteCharset Charset = TByteCharset::UTF8;
       if (!SetNamed(V, InputCharsetNames, Charset))
         return "input encoding '" + V + "': expected utf-8, shift-jis or windows-1252";
       O.InputCharset = Charset;
       return "";
     }},
    {nullptr, "--skip-bad", nullptr, "with --batch: write the good lines and list the bad ones",
     [](const std::string&, TCliOptions& O) { return O.SkipBad = true, std::string(); }},
    {nullptr, "--layout", "COLUMNS",
     "with --batch, lsp or dxf: also insert the blocks in rows of COLUMNS,\n"
     "each in a cell as large as the largest symbol, its name beneath",
     [](const std::string& V, TCliOptions& O) {
       // The range starts at 1 because LayoutColumns 0 means that no blocks are inserted.
       return SetInt(V, 1, 10000, O.LayoutColumns, "layout", "1 to 10000 columns");
     }},
    {"-o", "--output", "FILE",
     "write to FILE instead of standard output (\"-\": standard output);\n"
     "an existing FILE or link is replaced, never written through",
     [](const std::string& V, TCliOptions& O) -> std::string {
       // An empty OutputPath means standard output, so without this test "--output=" would
       // silently write there. "-" passes and is stored.
       if (V.empty()) return "empty output file name";
       O.OutputPath = V;
       return "";
     }},
    {nullptr, "--lang", "ja|en",
     "the language of the messages (default: Japanese where the user's\n"
     "system speaks Japanese, else English)",
     [](const std::string& V, TCliOptions& O) -> std::string {
       // A name that is not known leaves Language empty, which the next line turns into the error.
       O.Language = LanguageNamed(V);
       return O.Language ? std::string() : "invalid language '" + V + "': expected ja or en";
     }},
    {"-V", "--program-version", nullptr, "show the program's version",
     [](const std::string&, TCliOptions& O) { return O.ProgramVersion = true, std::string(); }},
    {"-h", "--help", nullptr, "show this help",
     [](const std::string&, TCliOptions& O) { return O.Help = true, std::string(); }},
};

// Spellings must match exactly, with case: "-v" and "-V" are different options, and "--lev" finds
// nothing. The pointer leads into the constant table and stays valid for the whole run.
const TOptionRow* FindOption(const std::string& Name) {
  for (const TOptionRow& Row : OptionRows)
    if ((Row.Short && Name == Row.Short) || Name == Row.Long) return &Row;
  return nullptr;
}

// Where --help's descriptions start.
constexpr std::size_t HelpColumn = 25;

}  // namespace

// For example, {"-v", "5", "--scale=2", "ABC"} gives Version 5, Scale 2, Text "ABC" and Given
// {"--version", "--scale"}. An option that stores a value and is repeated overwrites the earlier
// one and appears twice in Given.
TExpected<TCliOptions> ParseCliOptions(const std::vector<std::string>& Arguments) {
  TCliOptions Options;
  bool OptionsEnded = false;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    // The empty() test comes before Argument[0] is read, and makes an empty argument a text. A
    // lone "-" is a text as well. A text that begins with a dash has to follow "--".
    if (OptionsEnded || Argument.empty() || Argument[0] != '-' || Argument == "-") {
      // Text is optional, so an empty text already counts as given and a second argument after it
      // is refused.
      if (Options.Text) return Unexpected("more than one TEXT argument (quote a text with spaces)");
      Options.Text = Argument;
      continue;
    }
    if (Argument == "--") {
      // A second "--" does not get here: the test above then takes it as the text.
      OptionsEnded = true;
      continue;
    }
    std::string Name = Argument;
    std::optional<std::string> Value;
    // Just the long form splits, at the first '=': "--name=A=B" gives the value "A=B", while
    // "-f=svg" is looked up whole and reported as unknown.
    if (const auto Equals = Argument.find('='); Argument.rfind("--", 0) == 0 && Equals != std::string::npos) {
      Name = Argument.substr(0, Equals);
      Value = Argument.substr(Equals + 1);
    }
    const TOptionRow* Spec = FindOption(Name);
    if (!Spec) return Unexpected("unknown option '" + Name + "'");
    const bool TakesValue = Spec->Placeholder != nullptr;
    // --version last and without a value asks the program's version, as
    // command-line tools take it; --version N is the symbol's.
    if (Spec->Long == std::string_view("--version") && !Value && I + 1 >= Arguments.size()) {
      // This covers "-v" too, as both spellings find the same row. The continue skips Given, so
      // --version is recorded there just when it sets the symbol's version.
      Options.ProgramVersion = true;
      continue;
    }
    if (TakesValue && !Value) {
      if (I + 1 >= Arguments.size()) return Unexpected("option '" + Name + "' needs a value");
      Value = Arguments[++I];
    } else if (!TakesValue && Value) {
      // Value is set even for "--grow=", so an equals sign with nothing after it is refused as
      // well.
      return Unexpected("option '" + Name + "' takes no value");
    }
    if (std::string Error = Spec->Apply(Value.value_or(""), Options); !Error.empty())
      return Unexpected(std::move(Error));
    // Reached after Apply succeeded; the long name is stored even when the short one was typed, so
    // later lookups need one spelling.
    Options.Given.emplace_back(Spec->Long);
  }
  // Every size stated stays a finite number: the widest symbol (version 40
  // with the widest quiet zone) at the scale, in units and printed.
  constexpr double WidestSymbol = 177 + 2 * 100;
  // The widest side is 377 modules. A scale of 1e306 is finite itself, but times 377 it exceeds
  // the largest double, about 1.8e308, and is refused; 1e305 passes. The test PlotScale > 0 keeps
  // the "not given" 0 out of the division.
  if (!std::isfinite(Options.Scale * WidestSymbol) ||
      (Options.PlotScale > 0 && !std::isfinite(Options.Scale / Options.PlotScale * WidestSymbol)))
    return Unexpected("scale too large: the symbol's size at it is no finite number");
  return Options;
}

namespace {

// Help with "{applications}" replaced by the CAD applications automation
// reaches, from their table: "A, B or C".
std::string WithApplications(std::string_view Help) {
  constexpr std::string_view Token = "{applications}";
  const std::size_t At = Help.find(Token);
  // Most rows have no token and come back unchanged; where there is one, just its first occurrence
  // is replaced.
  if (At == std::string_view::npos) return std::string(Help);
  std::vector<std::string_view> Names;
  // An application with an empty ProgId is left out of the list.
  for (const TCadApplication& Each : CadApplications)
    if (!Each.ProgId.empty()) Names.push_back(Each.Name);
  std::string List;
  // With three names the separators are "", ", " and " or "; with two they are "" and " or ". The
  // test for the first name comes first, so a single name gets no " or ".
  for (std::size_t I = 0; I < Names.size(); ++I)
    List += std::string(I == 0 ? "" : I + 1 == Names.size() ? " or " : ", ") + std::string(Names[I]);
  return std::string(Help.substr(0, At)) + List + std::string(Help.substr(At + Token.size()));
}

}  // namespace

std::string CliUsage() {
  std::string Usage =
      "Usage: qrcode-cli [OPTIONS] [TEXT]\n"
      "       qrcode-cli --batch FILE -f lsp|dxf|info [OPTIONS]\n"
      "Encodes TEXT (or all of standard input, UTF-8, kept unchanged) as a QR Code symbol.\n"
      "\n";
  for (const TOptionRow& Row : OptionRows) {
    // A row without a short form gets four spaces in its place, so the long names line up.
    std::string Head = std::string("  ") + (Row.Short ? std::string(Row.Short) + ", " : "    ") + Row.Long;
    if (Row.Placeholder) Head += std::string(" ") + Row.Placeholder;
    // Two spaces at least between the option and its description.
    Head.resize(std::max(Head.size() + 2, HelpColumn), ' ');
    // Text owns the characters that the view Help walks over, so it has to live as long as the
    // loop below.
    const std::string Text = WithApplications(Row.Help);
    std::string_view Help = Text;
    for (std::size_t Line = 0;; ++Line) {
      const std::size_t End = Help.find('\n');
      Usage += (Line == 0 ? Head : std::string(HelpColumn, ' '));
      // On the last line End is npos, and substr then takes all that is left.
      Usage += Help.substr(0, End);
      Usage += '\n';
      // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
      // loop would not end.
      if (End == std::string_view::npos) break;
      Help.remove_prefix(End + 1);
    }
  }
  return Usage +
         "\n"
         "Exit status: 0 written, 1 the text does not fit, 2 usage or input error (--batch: also\n"
         "a bad line).\n";
}
