#pragma once
// Command-line options of qrcode-cli.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/words/Catalogue.h"
#include "drawing/BlockStyle.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/Expected.h"
#include "qrcode/QRTypes.h"
#include "text/CharsetEvidence.h"

enum class TOutputFormat { Text, Grid, Info, Svg, Png, Lsp, Dxf };

struct TCliOptions {
  TErrorCorrectionOrdinal Level = ecoM;
  std::int32_t Version = 0;             // 0: the smallest that fits
  bool Grow = false;                    // with Version: try Version..40
  std::int32_t Encoding = enAutomatic;  // a TEncodingIndex
  std::int32_t QuietZone = 4;           // 0..100
  TOutputFormat Format = TOutputFormat::Text;
  std::string OutputPath;                // empty or "-": standard output
  std::optional<std::string> BlockName;  // UTF-8; none: the name proposed for the text
  double Scale = 1.0;                    // written into the script; finite, at least the smallest normal double
  bool ScaleGiven = false;               // --scale was given
  double PlotScale = 0;                  // info: the drawing (mm) printed at 1:PlotScale; 0 not given
  std::int32_t ModulePixels = 8;         // SVG and PNG pixels per module, 1..100
  bool Invert = false;                   // text format for a light background
  TBlockStyle Style;                     // lsp, dxf and svg: background and geometry
  bool ProgramVersion = false;
  std::optional<std::string> Text;           // UTF-8 as given; none: read standard input
  std::optional<std::string> ReadPath;       // UTF-8: read the symbols of this DXF or script instead
  std::optional<std::string> ReadCad;        // read the drawing open in this CAD application instead
  std::optional<std::string> BatchPath;      // UTF-8: one code per line of this file ("-": standard input)
  std::int32_t LayoutColumns = 0;            // with BatchPath: insert the blocks in rows of this many; 0 none
  bool SkipBad = false;                      // with BatchPath: write the good lines when some are bad
  std::optional<TByteCharset> InputCharset;  // with BatchPath: the file's character set; none: decided on it
  bool AllowEmpty = false;                   // write a code that holds nothing
  bool Help = false;
  std::optional<TLanguage> Language;  // --lang; none: the user's (platform/UserLanguage.h)
  std::vector<std::string> Given;     // the long names of the options given, in order
};

// Parses Arguments (without the program name). Accepts "--name value",
// "--name=value", "-x value"; "--" ends the options. The first fault's
// reason instead of the options.
TExpected<TCliOptions> ParseCliOptions(const std::vector<std::string>& Arguments);

// The --help text.
std::string CliUsage();
