/*
 * Turns QR symbols into the text the command line prints or saves, and words its warnings. One
 * group of formatters takes a symbol just made, or its info record, and returns a grid, block
 * characters, SVG or a JSON line; the other takes a symbol found in a drawing and returns a JSON
 * line or tab-separated text. The placed variants and the named info line reuse the plain
 * formatters and edit the returned string, so they depend on exactly how it begins or ends.
 * WriteDrawingRead runs a read formatter chosen by its caller over the symbols found, gathers
 * problems on the way and turns them into messages and an exit status. Text bound for JSON goes
 * through AppendJsonString and text bound for a terminal through TerminalText; nothing is kept
 * between calls.
 */
#include "cli/CliFormats.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/CliOutput.h"
#include "cli/ExitStatus.h"
#include "drawing/Outlines.h"
#include "drawing/RectanglePartition.h"
#include "text/NumberText.h"
#include "qrcode/EciCharsets.h"
#include "qrcode/ReadingText.h"
#include "text/TextCodec.h"

namespace {

void AppendNumber(std::string& Out, std::int64_t Value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room and its error code needs no check. to_chars writes no terminating zero, hence
  // the append up to Result.ptr.
  char Buffer[24];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  Out.append(Buffer, Result.ptr);
}

const char* ModeName(TMode Mode) {
  switch (Mode) {
    case qmNumeric: return "numeric";
    case qmAlphanumeric: return "alphanumeric";
    case qmByte: return "byte";
    case qmKanji: return "kanji";
    default: return "other";
  }
}

void AppendJsonString(std::string& Out, const std::string& Utf8) {
  Out.push_back('"');
  for (const char Ch : Utf8) {
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative, take
    // them for controls and index Hex out of range.
    const auto C = static_cast<unsigned char>(Ch);
    if (C == '"' || C == '\\') {
      Out.push_back('\\');
      Out.push_back(Ch);
    } else if (C < 0x20 || C == 0x7F) {
      static const char Hex[] = "0123456789abcdef";
      Out += "\\u00";
      Out.push_back(Hex[C >> 4]);
      Out.push_back(Hex[C & 15]);
    } else {
      Out.push_back(Ch);
    }
  }
  Out.push_back('"');
}

}  // namespace

std::string FormatGrid(const TQRCodeSymbol& Symbol) {
  std::string Out;
  // The extra column is the newline that ends each row.
  Out.reserve(static_cast<std::size_t>(Symbol.Rows()) * static_cast<std::size_t>(Symbol.Columns() + 1));
  for (std::int32_t Row = 0; Row < Symbol.Rows(); ++Row) {
    for (std::int32_t Column = 0; Column < Symbol.Columns(); ++Column)
      Out.push_back(Symbol.GetIsBlack(Row, Column) ? '1' : '0');
    Out.push_back('\n');
  }
  return Out;
}

std::string FormatText(const TQRCodeSymbol& Symbol, bool Inverted) {
  // Index: upper module light (1) + lower module light (2).
  static const char* const Glyph[4] = {" ", "\u2580", "\u2584", "\u2588"};
  std::string Out;
  // Each line of text covers two module rows, so 21 rows give 11 lines.
  for (std::int32_t Row = 0; Row < Symbol.Rows(); Row += 2) {
    for (std::int32_t Column = 0; Column < Symbol.Columns(); ++Column) {
      // What gets drawn is the light modules, as suits light text on a dark terminal; Inverted
      // draws the dark ones instead. With Inverted false, a dark module above a light one gives
      // index 0 + 2, the lower half block.
      const bool UpperLight = Symbol.GetIsBlack(Row, Column) == Inverted;
      // Below the last row of an odd-height grid there is nothing to draw.
      const bool LowerLight = Row + 1 < Symbol.Rows() && Symbol.GetIsBlack(Row + 1, Column) == Inverted;
      Out += Glyph[(UpperLight ? 1 : 0) + (LowerLight ? 2 : 0)];
    }
    Out.push_back('\n');
  }
  return Out;
}

namespace {

// One path of the symbol's outlines, filled even-odd as the hatch is: holes
// stay empty whichever way their loops run.
void AppendOutlinePath(std::string& Out, const TQRCodeSymbol& Symbol) {
  Out += "<path fill=\"#000\" fill-rule=\"evenodd\" d=\"";
  // Corners are written column first, because SVG takes x before y. Each loop starts with its own
  // M and ends with z, so all loops share one path and the even-odd rule can cut holes between
  // them.
  for (const TOutline& Loop : SymbolOutlines(Symbol)) {
    for (std::size_t I = 0; I < Loop.Corners.size(); ++I) {
      Out.push_back(I == 0 ? 'M' : 'L');
      AppendNumber(Out, Loop.Corners[I].Column);
      Out.push_back(' ');
      AppendNumber(Out, Loop.Corners[I].Row);
    }
    Out.push_back('z');
  }
  Out += "\"/>\n";
}

}  // namespace

std::string FormatSvg(const TQRCodeSymbol& Symbol, std::int32_t ModulePixels, const TBlockStyle& Style) {
  std::string Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  // Width and height are in pixels while the viewBox below is in modules, so path coordinates are
  // plain row and column numbers and ModulePixels appears nowhere else.
  AppendNumber(Out, Symbol.Columns() * ModulePixels);
  Out += "\" height=\"";
  AppendNumber(Out, Symbol.Rows() * ModulePixels);
  Out += "\" viewBox=\"0 0 ";
  AppendNumber(Out, Symbol.Columns());
  Out.push_back(' ');
  AppendNumber(Out, Symbol.Rows());
  Out += "\" shape-rendering=\"crispEdges\">\n";
  // Has to come before the dark path, since SVG paints in document order and a later rectangle
  // would cover the modules. Without it the light modules stay transparent.
  if (Style.Background) Out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  if (Style.Geometry == TBlockGeometry::Hatch) {
    AppendOutlinePath(Out, Symbol);
    Out += "</svg>\n";
    return Out;
  }
  Out += "<path fill=\"#000\" d=\"";
  if (Style.Geometry == TBlockGeometry::Rectangles) {
    const auto IsDark = [&](std::int32_t Row, std::int32_t Column) { return Symbol.GetIsBlack(Row, Column); };
    // Each rectangle is a closed subpath with relative moves: column 4, row 2, 3 columns by 2 rows
    // gives "M4 2h3v2h-3z". The closing z draws the left side.
    for (const TModuleRectangle& R : PartitionIntoRectangles(Symbol.Rows(), Symbol.Columns(), IsDark)) {
      Out.push_back('M');
      AppendNumber(Out, R.Column);
      Out.push_back(' ');
      AppendNumber(Out, R.Row);
      Out.push_back('h');
      AppendNumber(Out, R.Columns);
      Out.push_back('v');
      AppendNumber(Out, R.Rows);
      Out += "h-";
      AppendNumber(Out, R.Columns);
      Out.push_back('z');
    }
    Out += "\"/>\n</svg>\n";
    return Out;
  }
  // One closed rectangle per horizontal run of dark modules.
  for (std::int32_t Row = 0; Row < Symbol.Rows(); ++Row) {
    std::int32_t Column = 0;
    while (Column < Symbol.Columns()) {
      if (!Symbol.GetIsBlack(Row, Column)) {
        ++Column;
        continue;
      }
      // The inner loop leaves Column just past the run, so Column - Start is its length and the
      // outer loop goes on from there. Dark columns 0 to 6 of row 0 give "M0 0h7v1h-7z".
      const std::int32_t Start = Column;
      while (Column < Symbol.Columns() && Symbol.GetIsBlack(Row, Column)) ++Column;
      Out.push_back('M');
      AppendNumber(Out, Start);
      Out.push_back(' ');
      AppendNumber(Out, Row);
      Out.push_back('h');
      AppendNumber(Out, Column - Start);
      Out += "v1h-";
      AppendNumber(Out, Column - Start);
      Out.push_back('z');
    }
  }
  Out += "\"/>\n</svg>\n";
  return Out;
}

// Gives one JSON object on one line. FormatNamedInfo cuts off the first character, so the result
// must go on starting with a brace directly followed by a member.
std::string FormatInfo(const TSymbolInfo& Info) {
  static const char* const LevelNames[4] = {"L", "M", "Q", "H"};
  std::string Out = "{\"version\":";
  AppendNumber(Out, Info.Version);
  Out += ",\"level\":\"";
  // A level above ecoH is shown as H, which keeps the index inside the table.
  Out += LevelNames[Info.Level <= ecoH ? Info.Level : ecoH];
  Out += "\",\"mask\":";
  AppendNumber(Out, Info.Mask);
  Out += ",\"mode\":\"";
  Out += ModeName(Info.Mode);
  Out += "\",\"encoding\":";
  AppendNumber(Out, Info.Encoding);
  Out += ",\"size\":";
  AppendNumber(Out, Info.Size);
  Out += ",\"filtered\":";
  AppendJsonString(Out, UTF16ToUTF8(Info.Filtered));
  Out += ",\"units\":";
  Out += FormatShortest(Info.Size * Info.Scale);
  // A plot scale of zero or less counts as not given, and the three printed-size members are then
  // left out rather than written as zero.
  if (Info.PlotScale > 0) {
    Out += ",\"plot_scale\":";
    Out += FormatShortest(Info.PlotScale);
    Out += ",\"module_mm\":";
    Out += FormatShortest(PrintedModuleMillimetres(Info));
    Out += ",\"symbol_mm\":";
    Out += FormatShortest(Info.Size * PrintedModuleMillimetres(Info));
  }
  Out += "}\n";
  return Out;
}

std::string FormatNamedInfo(const std::u16string& Name, const TSymbolInfo& Info) {
  std::string Out = "{\"name\":";
  AppendJsonString(Out, UTF16ToUTF8(Name));
  Out += ',';
  // Drops the opening brace of the plain info and puts the name in front: {"version":2,...}
  // becomes {"name":"A","version":2,...}, with the closing brace and newline kept. The view points
  // into a temporary string, which lives until the end of this statement.
  Out += std::string_view(FormatInfo(Info)).substr(1);
  return Out;
}

namespace {

const char* const LevelNames[4] = {"L", "M", "Q", "H"};

std::string HexOf(const std::string& Bytes) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string Out;
  Out.reserve(Bytes.size() * 2);
  for (char B : Bytes) {
    // The cast keeps the shift and the index non-negative for bytes from 0x80 up; byte 0xC2 gives
    // "c2".
    Out += Hex[static_cast<unsigned char>(B) >> 4];
    Out += Hex[static_cast<unsigned char>(B) & 0xF];
  }
  return Out;
}

// A name read from a file: UTF-8 as it is, other bytes as Latin-1.
std::string ShownName(const std::string& Given) {
  return UTF8ToUTF16(Given) ? Given : UTF16ToUTF8(Latin1ToUTF16(Given));
}

// The reading whose text a symbol shows: its message's, for a part of a
// message the drawing holds whole.
const TGridReading& ShownReading(const TFoundSymbol& Symbol) {
  // The result refers into Symbol, so it must not outlive it.
  return Symbol.Message ? *Symbol.Message : Symbol.Reading;
}

std::string ReadText(const TFoundSymbol& Symbol) { return UTF16ToUTF8(ReadingText(ShownReading(Symbol))); }

// What a text fault means to the reader of the list.
std::string TextFaultWords(const TTextFault& Fault) {
  const std::string Eci = "ECI " + std::to_string(Fault.Designator);
  const TEciCharset* Charset = EciCharsetOf(Fault.Designator);
  // Holds the character set's name where the table knows the designator, otherwise just the ECI
  // number.
  const std::string Named = Charset ? Eci + " (" + Charset->Name + ")" : Eci;
  switch (Fault.Kind) {
    case TTextFaultKind::Unassigned: return Eci + " names no character set: its bytes are shown as ISO-8859-1";
    case TTextFaultKind::NotConverted:
      return Named +
             " is a character set this system cannot convert: its bytes beyond ASCII are shown as U+FFFD "
             "(-f info gives every byte)";
    case TTextFaultKind::NotValid:
      return "bytes that are not valid in " + Named + ": those beyond ASCII are shown as U+FFFD";
  }
  return Eci;
}

}  // namespace

// Side length of the symbol with its quiet zone, in drawing units: four light modules on either
// side add 8 to Side. Empty when the product is infinite or not a number, which WriteDrawingRead
// uses to leave the symbol out.
std::optional<double> ReadSymbolSize(const TFoundSymbol& Symbol) {
  const double Size = (Symbol.Side + 8) * Symbol.ModuleSize;
  if (!std::isfinite(Size)) return std::nullopt;
  // Six significant digits: a size drawn by another program carries its
  // rounding (0.0329999977257103 for 0.033), which says nothing to a reader.
  char Text[32];
  // Rounds by printing and parsing back. For Side 21 and a module of 0.0329999977257103, 29
  // modules make about 0.95699993, printed as 0.957. Rounded starts as Size, so it still holds a
  // usable value if parsing stores nothing.
  const auto Written = std::to_chars(Text, Text + sizeof Text, Size, std::chars_format::general, 6);
  double Rounded = Size;
  std::from_chars(Text, Written.ptr, Rounded);
  return Rounded;
}

// Members that say nothing are omitted: no rotation when it is 0, no mirrored, bowtie or tilted
// when false, no part when Parts is 0. A consumer has to treat a missing member as that default.
std::string FormatReadInfo(const TFoundSymbol& Symbol) {
  std::string Out = "{\"name\":";
  AppendJsonString(Out, ShownName(Symbol.BlockName));
  Out += ",\"version\":";
  AppendNumber(Out, Symbol.Reading.Version);
  Out += ",\"level\":\"";
  Out += LevelNames[Symbol.Reading.Level];
  Out += "\",\"size\":";
  // The 0 stands in for a size that cannot be stated; WriteDrawingRead skips such symbols before
  // it formats them.
  Out += FormatShortest(ReadSymbolSize(Symbol).value_or(0));
  Out += ",\"text\":";
  AppendJsonString(Out, ReadText(Symbol));
  // These are this symbol's own bytes, even where "text" above shows the whole joined message, so
  // the two need not match for one part of several.
  Out += ",\"bytes\":\"" + HexOf(Symbol.Reading.Bytes) + "\"";
  if (Symbol.Parts > 0) {
    Out += ",\"part\":" + std::to_string(Symbol.Part) + ",\"parts\":" + std::to_string(Symbol.Parts);
    if (Symbol.Message) {
      // Lists the places of the parts whose message is shown as "text"; a part without a joined
      // message has only its part numbers.
      Out += ",\"joined\":[";
      for (std::size_t I = 0; I < Symbol.MessagePlaces.size(); ++I) {
        if (I) Out += ',';
        AppendJsonString(Out, ShownName(Symbol.MessagePlaces[I]));
      }
      Out += ']';
    }
  }
  if (Symbol.Rotation != 0) {
    Out += ",\"rotation\":" + FormatShortest(Symbol.Rotation);
  }
  if (Symbol.Mirrored) Out += ",\"mirrored\":true";
  if (Symbol.RingOrderedSolids) Out += ",\"bowtie\":true";
  if (!Symbol.Layout.empty()) {
    Out += ",\"layout\":";
    AppendJsonString(Out, Symbol.Layout);
  }
  // A code drawn straight into model space or a layout: where it stands,
  // so that several can be told apart.
  if (!Symbol.Layout.empty() || Symbol.BlockName == ModelSpaceName)
    Out += ",\"x\":" + FormatShortest(Symbol.Left) + ",\"y\":" + FormatShortest(Symbol.Bottom);
  if (!Symbol.Placements.empty()) {
    Out += ",\"placements\":[";
    for (std::size_t I = 0; I < Symbol.Placements.size(); ++I) {
      const TPlacement& P = Symbol.Placements[I];
      Out += (I ? ",{\"x\":" : "{\"x\":") + FormatShortest(P.X) + ",\"y\":" + FormatShortest(P.Y) +
             ",\"xscale\":" + FormatShortest(P.XScale) + ",\"yscale\":" + FormatShortest(P.YScale) +
             ",\"rotation\":" + FormatShortest(P.Rotation);
      if (!P.Layout.empty()) {
        Out += ",\"layout\":";
        AppendJsonString(Out, P.Layout);
      }
      if (P.Tilted) Out += ",\"tilted\":true";
      Out += "}";
    }
    Out += "]";
  }
  Out += "}\n";
  return Out;
}

// Fields are separated by tabs and the record ends with a newline. Names and text pass through
// TerminalText, which escapes tabs and newlines inside them, so they cannot break up the layout.
std::string FormatReadLine(const TFoundSymbol& Symbol) {
  std::string Out = TerminalText(Symbol.BlockName) + "\tversion " + std::to_string(Symbol.Reading.Version) + "-" +
                    LevelNames[Symbol.Reading.Level];
  if (Symbol.Rotation != 0) Out += ", turned " + FormatShortest(Symbol.Rotation) + "°";
  if (Symbol.Mirrored) Out += ", mirrored";
  if (!Symbol.Layout.empty()) Out += ", layout " + TerminalText(Symbol.Layout);
  if (Symbol.Parts > 0) Out += ", part " + std::to_string(Symbol.Part) + " of " + std::to_string(Symbol.Parts);
  Out += "\t" + FormatShortest(ReadSymbolSize(Symbol).value_or(0)) + " units\t" + TerminalText(ReadText(Symbol)) + "\n";
  if (Symbol.Message) {
    // This line and the placement lines below start with a tab, which sets them apart from the
    // line that opens a record.
    Out += "\tjoined from";
    for (std::size_t I = 0; I < Symbol.MessagePlaces.size(); ++I)
      Out += (I ? ", " : " ") + TerminalText(Symbol.MessagePlaces[I]);
    Out += "\n";
  }
  for (const TPlacement& P : Symbol.Placements)
    Out += "\tat " + FormatShortest(P.X) + "," + FormatShortest(P.Y) + " scale " + FormatShortest(P.XScale) + "," +
           FormatShortest(P.YScale) + " rotation " + FormatShortest(P.Rotation) + "°" +
           (P.Layout.empty() ? "" : " in layout " + TerminalText(P.Layout)) +
           (P.Tilted ? ", in a plane tilted from the drawing's" : "") + "\n";
  return Out;
}

namespace {

// Works on a copy, as the caller's symbol is const and its placements are still needed for the
// count.
TFoundSymbol Unplaced(const TFoundSymbol& Symbol) {
  TFoundSymbol Copy = Symbol;
  Copy.Placements.clear();
  return Copy;
}

}  // namespace

std::string FormatPlacedReadInfo(const TFoundSymbol& Symbol) {
  std::string Out = FormatReadInfo(Unplaced(Symbol));
  // Reopens the object by cutting its last two characters. This holds only while FormatReadInfo
  // ends in exactly "}\n"; the leading comma of "placed" is valid because "name" is always written
  // before it.
  Out.resize(Out.size() - 2);  // "}\n"
  return Out + ",\"placed\":" + std::to_string(Symbol.Placements.size()) + "}\n";
}

std::string FormatPlacedReadLine(const TFoundSymbol& Symbol) {
  std::string Out = FormatReadLine(Unplaced(Symbol));
  // Removes only the final newline, so the count lands on the last line that FormatReadLine wrote.
  Out.pop_back();
  return Out + "\tplaced " + std::to_string(Symbol.Placements.size()) + "\n";
}

// Takes Read by value because problems met while formatting are appended to those the reading
// already brought. Status is ExitWritten only if the output was written and no problem was noted;
// otherwise it is ExitUsage, even though the good symbols may have been written.
int WriteDrawingRead(TDrawingRead Read, const std::string& Where,
                     const std::function<std::string(const TFoundSymbol&)>& Format, const std::string& OutputPath,
                     std::ostream& Out, std::ostream& Err) {
  const int Written = WriteOutput(
      [&](const TTextSink& Write) {
        for (const TFoundSymbol& Symbol : Read.Symbols) {
          if (!ReadSymbolSize(Symbol)) {
            // One symbol without a statable size does not stop the others: it is noted and passed
            // over.
            Read.Problems.push_back("block " + Symbol.BlockName + ": its size is too large to state");
            continue;
          }
          Write(Format(Symbol));
          if (Symbol.RingOrderedSolids)
            Read.Problems.push_back("block " + Symbol.BlockName +
                                    ": SOLIDs with their corners in ring order: CAD applications draw and print each "
                                    "such module as two triangles touching at a point, and a print will not scan "
                                    "(a SOLID takes them top-left, top-right, bottom-left, bottom-right)");
          for (const TTextFault& Fault : ReadTextOf(ShownReading(Symbol)).Faults)
            Read.Problems.push_back("block " + Symbol.BlockName + ": " + TextFaultWords(Fault));
        }
      },
      OutputPath, Out, Err);
  // Must follow WriteOutput, since its callback adds to Problems. Escaping happens here, on the
  // finished sentence, which is why the block names above go in raw.
  for (const std::string& Problem : Read.Problems)
    Err << "qrcode-cli: " << TerminalText(Where) << ": " << TerminalText(Problem) << "\n";
  return Written == ExitWritten && Read.Problems.empty() ? ExitWritten : ExitUsage;
}

// Makes control characters visible so that text from a drawing cannot steer the terminal.
// Backslashes are doubled, so an escape written here can be told from the same characters in the
// input. Other UTF-8 passes unchanged.
std::string TerminalText(std::string_view Text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto B = static_cast<unsigned char>(Text[I]);
    switch (B) {
      // Inside this switch, continue moves on to the next byte of the loop, while break falls
      // through to the checks below for bytes with no short escape.
      case '\\': Out += "\\\\"; continue;
      case 0x1B: Out += "\\e"; continue;
      case '\a': Out += "\\a"; continue;
      case '\b': Out += "\\b"; continue;
      case '\f': Out += "\\f"; continue;
      case '\v': Out += "\\v"; continue;
      case '\r': Out += "\\r"; continue;
      case '\n': Out += "\\n"; continue;
      case '\t': Out += "\\t"; continue;
      case '\0': Out += "\\0"; continue;
      default: break;
    }
    // Controls without a letter of their own: byte 0x01 becomes \x01 and 0x7F becomes \x7f.
    if (B < 0x20 || B == 0x7F) {
      Out += "\\x";
      Out += Hex[B >> 4];
      Out += Hex[B & 0xF];
    } else if (B == 0xC2 && I + 1 < Text.size() && static_cast<unsigned char>(Text[I + 1]) >= 0x80 &&
               static_cast<unsigned char>(Text[I + 1]) <= 0x9F) {
      // U+0080 to U+009F: the C1 controls, which some terminals obey.
      const auto C = static_cast<unsigned char>(Text[++I]);
      Out += "\\u00";
      Out += Hex[C >> 4];
      Out += Hex[C & 0xF];
    } else {
      Out += static_cast<char>(B);
    }
  }
  return Out;
}

std::optional<std::string> PrintedModuleWarning(double ModuleMillimetres) {
  // Written as a negated comparison so that a NaN width gives no warning. A width of exactly
  // AdvisedPrintedModule gives none either.
  if (!(ModuleMillimetres < AdvisedPrintedModule)) return std::nullopt;
  const std::string Size = "warning: a module prints " + FormatShortest(ModuleMillimetres) + " mm wide, under ";
  // The stricter limit is tested after the wider one, so a width under both gets only the stronger
  // message.
  if (ModuleMillimetres < SmallestPrintedModule)
    return Size + FormatShortest(SmallestPrintedModule) + " mm: many scanners will fail";
  return Size + FormatShortest(AdvisedPrintedModule) + " mm: small prints may not scan with a phone";
}

std::optional<std::string> UnusedPlotScaleWarning(double PlotScale, bool Info) {
  // Silent if no plot scale was given, or if the info format is in use and does print the sizes.
  if (PlotScale <= 0 || Info) return std::nullopt;
  return "warning: --plot-scale changes nothing here: it adds printed sizes to -f info";
}
