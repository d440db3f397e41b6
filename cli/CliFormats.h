#pragma once
// Output formats of qrcode-cli. Each reads a finished symbol's grid (margin
// included) and returns the bytes to write.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "drawing/BlockStyle.h"
#include "drawing/DrawingReader.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/QRTypes.h"

// One line per module row, top first: '1' dark, '0' light, each ended by LF.
std::string FormatGrid(const TQRCodeSymbol& Symbol);
// Two module rows per line with Unicode half blocks; the glyphs draw the
// light modules, for a terminal with light text on a dark background (or,
// Inverted, the dark modules, for dark text on a light background).
std::string FormatText(const TQRCodeSymbol& Symbol, bool Inverted = false);
// A standalone SVG, one unit per module, one path for all dark modules (by
// default a subpath per horizontal run of them, with Rectangles one per
// rectangle of the minimum partition); a white background unless the style
// leaves it out; width and height ModulePixels per module, so it opens at a
// useful size.
std::string FormatSvg(const TQRCodeSymbol& Symbol, std::int32_t ModulePixels = 8, const TBlockStyle& Style = {});

struct TSymbolInfo {
  std::int32_t Version;
  TErrorCorrectionOrdinal Level;
  std::int32_t Mask;
  TMode Mode;
  std::int32_t Encoding;  // as the mode choice left it
  std::int32_t Size;      // side with the quiet zone
  std::u16string Filtered;
  double Scale = 1.0;    // drawing units per module, as the block is inserted
  double PlotScale = 0;  // the drawing (in mm) is printed at 1:PlotScale; 0: not given
};
// {"version":V,"level":"M","mask":K,"mode":"byte","encoding":E,"size":N,"filtered":"...",
// "units":U} and LF, U the side in drawing units at the scale; with a plot
// scale also ,"plot_scale":P,"module_mm":M,"symbol_mm":S before the brace.
std::string FormatInfo(const TSymbolInfo& Info);
// The same line with the block name first: {"name":"...","version":...}.
std::string FormatNamedInfo(const std::u16string& Name, const TSymbolInfo& Info);
// One symbol read back from a drawing, as one JSON line:
// {"name":"...","version":V,"level":"M","size":S,"text":"...","bytes":"..."}:
// the size in drawing units with the quiet zone (finite: see
// ReadSymbolSize), the text as a reader shows it (UTF-8) and the symbol's
// data bytes in lower-case hex; a name that is not UTF-8 is shown read as
// Latin-1. A symbol drawn turned or mirrored adds ,"rotation":R and
// ,"mirrored":true; one inserted into model space adds ,"placements":
// [{"x":X,"y":Y,"xscale":S,"yscale":S,"rotation":R},...].
std::string FormatReadInfo(const TFoundSymbol& Symbol);
// The same as one line for a terminal: name, "version V-L" (with ", turned
// R°" and ", mirrored" where so), "S units" and the text, by tabs; then a
// line for each placement: a tab, "at X,Y scale SX,SY rotation R°".
std::string FormatReadLine(const TFoundSymbol& Symbol);
// The two lines above for a block of a drawing open in a CAD application,
// whose placements are counted rather than listed: FormatReadInfo's line
// without "placements" and with ,"placed":N before its closing brace;
// FormatReadLine's first line with a tab and "placed N" at its end.
std::string FormatPlacedReadInfo(const TFoundSymbol& Symbol);
std::string FormatPlacedReadLine(const TFoundSymbol& Symbol);
// The symbols of a drawing read back, a line each as Format gives it (one
// whose size is no finite number becomes a problem), to OutputPath as
// WriteOutput writes (CliOutput.h: "" or "-" is Out); then each problem on
// Err after "qrcode-cli: Where: ", Where (UTF-8) and the problem escaped for
// a terminal. 0 when every symbol read and the lines were written, else 2
// (the usage status).
int WriteDrawingRead(TDrawingRead Read, const std::string& Where,
                     const std::function<std::string(const TFoundSymbol&)>& Format, const std::string& OutputPath,
                     std::ostream& Out, std::ostream& Err);

// The size FormatReadInfo states, to six significant digits; nothing when it
// is no finite number.
std::optional<double> ReadSymbolSize(const TFoundSymbol& Symbol);
// UTF-8 Text for a terminal line: control characters (C0, DEL, C1) as
// escapes (\e \a \b \f \v \r \n \t \0, else \xHH or \u00HH) and the
// backslash doubled, so that one text is one line and cannot drive the
// terminal. Bytes that are no UTF-8 pass as they are.
std::string TerminalText(std::string_view Text);
// The printed size of one module in mm (Scale / PlotScale).
inline double PrintedModuleMillimetres(const TSymbolInfo& Info) { return Info.Scale / Info.PlotScale; }
// Below this a printed module is too small for many scanners; below the
// second, for what phone makers advise.
inline constexpr double SmallestPrintedModule = 0.3;
inline constexpr double AdvisedPrintedModule = 0.4;
// The warning for a module printed ModuleMillimetres wide (without
// "qrcode-cli: "); nothing from AdvisedPrintedModule on.
std::optional<std::string> PrintedModuleWarning(double ModuleMillimetres);
// The warning for --plot-scale given to a format that prints no sizes;
// nothing where it does (info, or not given).
std::optional<std::string> UnusedPlotScaleWarning(double PlotScale, bool Info);
