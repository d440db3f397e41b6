#pragma once
// What reading a drawing gives, whoever reads it: the file reader
// (DrawingReader.h), the walk of the drawing open in a CAD application
// (cad/DrawingWalk.h), and the collector both group their squares with
// (SymbolCollector.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qrcode/GridReader.h"

// The name model space's own codes are given.
inline constexpr std::string_view ModelSpaceName = "*Model_Space";

// Where a block is inserted into model space.
struct TPlacement {
  double X = 0, Y = 0;            // insertion point
  double XScale = 1, YScale = 1;  // groups 41 and 42
  double Rotation = 0;            // degrees counter-clockwise, group 50
  // The paper-space layout it is placed in (the drawing's name for it, or
  // its block's, "*Paper_Space…"); empty in model space.
  std::string Layout;
  // Placed in a plane tilted from the drawing's (its extrusion is no
  // multiple of 0,0,1): X and Y are where its point is in the drawing, the
  // scales and the turn those of its own plane.
  bool Tilted = false;
};

struct TFoundSymbol {
  // In UTF-8, as a person reads it: a DXF name in the drawing's code page
  // ($DWGCODEPAGE ANSI_932: code page 932; else UTF-8 when valid, else
  // ISO-8859-1) with its \U+XXXX escapes as characters; a script name in
  // the system's code page. "*Model_Space" for model space,
  // "*Paper_Space…" for a layout's own squares.
  std::string BlockName;
  // The layout a code drawn straight into paper space is drawn in (the
  // drawing's name for it, or its block's); empty otherwise.
  std::string Layout;
  double ModuleSize = 0;  // drawing units per module (a script's insertion scale applied)
  std::int32_t Side = 0;  // modules, without the quiet zone
  // How the block draws it: the upright symbol turned counter-clockwise by
  // Rotation degrees (0 to under 360: a quarter turn, or any angle for a
  // code whose squares are drawn slanted), after a mirror image where
  // Mirrored.
  double Rotation = 0;
  bool Mirrored = false;
  TGridReading Reading;
  std::vector<TPlacement> Placements;  // the block's model-space INSERTs, in file order
  // The lower-left corner of its dark modules as drawn, in its block's
  // coordinates (the drawing's, for model space and the layouts): where a
  // code drawn straight into a space stands.
  double Left = 0, Bottom = 0;
  // A part of a structured-append message (StructuredAppend.h): its
  // position, 1-based, and the number of parts; both 0 for a symbol that
  // is no part.
  std::int32_t Part = 0, Parts = 0;
  // For each part of a message all of whose parts the drawing holds: the
  // message, every part's segments joined in order (Reading stays the
  // part's own), and where each part is, in order ("QR_A", "*Model_Space
  // at 0,-21").
  std::optional<TGridReading> Message;
  std::vector<std::string> MessagePlaces;
  // Some of its modules are SOLIDs (or TRACEs) whose corners go round the
  // square: CAD applications draw and print each as two triangles touching
  // at a point, and no reader reads the print.
  bool RingOrderedSolids = false;
};

struct TDrawingRead {
  std::vector<TFoundSymbol> Symbols;
  // One line per group of squares that is no readable symbol, per value
  // that is no finite number (with its line), or for a file that is
  // neither a DXF nor a script.
  std::vector<std::string> Problems;
};
