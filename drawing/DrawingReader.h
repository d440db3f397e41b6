#pragma once
// QR symbols found in a drawing file and read back: an ASCII DXF (SOLIDs in
// blocks or in model space, R12 or later) or one of our AutoLISP block
// scripts. The SOLIDs of one block (or of model space) are one symbol: the
// background (colour 255) is left out, the others are the dark modules,
// one square each or merged into rectangles, at any scale. The smallest
// edge among them is one module; every edge must lie on that grid.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qrcode/GridReader.h"

struct TFoundSymbol {
  // In UTF-8, as a person reads it: a DXF name in the drawing's code page
  // ($DWGCODEPAGE ANSI_932: code page 932; else UTF-8 when valid, else
  // ISO-8859-1) with its \U+XXXX escapes as characters; a script name in
  // the system's code page. "*Model_Space" for model space.
  std::string BlockName;
  double ModuleSize = 0;   // drawing units per module (a script's insertion scale applied)
  std::int32_t Side = 0;   // modules, without the quiet zone
  TGridReading Reading;
};

struct TDrawingRead {
  std::vector<TFoundSymbol> Symbols;
  // One line per group of squares that is no readable symbol.
  std::vector<std::string> Problems;
};

// Reads Bytes as a script when they hold our script's SOLID lines, else as
// an ASCII DXF. A file that is neither gives a problem and no symbol.
TDrawingRead ReadDrawing(std::string_view Bytes);
