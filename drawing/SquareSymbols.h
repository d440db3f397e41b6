#pragma once
// QR symbols made of filled axis-aligned rectangles, as a drawing holds
// them: the dark modules one square each or merged into rectangles, at any
// scale, turned by any quarter turn or mirrored. The rectangles of one
// group (a block, or model space) are split into symbols by the space
// between them (a symbol's quiet zone), each rebuilt as a module grid and
// read with the grid reader. Corners within a tenth of a module of the grid
// are on it, and modules may overlap their neighbours slightly (drawn
// larger to hide the seams).

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/GridReader.h"

// A filled rectangle in drawing units, y growing upward (Top > Bottom).
struct TDrawnRect {
  double Left, Top, Right, Bottom;
};

struct TSquareSymbol {
  double ModuleSize = 0;     // drawing units per module
  std::int32_t Side = 0;     // modules, without the quiet zone
  double Left = 0, Top = 0;  // the symbol's top-left dark corner as drawn
  // How the symbol is drawn: the upright symbol turned counter-clockwise by
  // this many degrees (0, 90, 180, 270), after a mirror image left to right
  // where Mirrored.
  std::int32_t Rotation = 0;
  bool Mirrored = false;
  TGridReading Reading;
};

struct TSquareRead {
  std::vector<TSquareSymbol> Symbols;
  // One per group of rectangles that looks like a symbol (a finder pattern
  // in a corner of at least 21 x 21 modules) and does not read.
  std::vector<std::string> Problems;
  // Groups that are no symbol's shape: too few or too many modules, or no
  // finder pattern in any corner (a column, a frame, a room's fill).
  std::int32_t LeftOut = 0;
};

// Reads the symbols among Dark (every rectangle with a positive width and
// height; others are left out). Memory is that of the rectangles and of
// one symbol's grid at a time.
TSquareRead ReadSquareSymbols(const std::vector<TDrawnRect>& Dark);

// Lets go the groups of rectangles that can be no part of a symbol however
// many rectangles join them later: wider or higher (without their
// background) than the largest drawing of a symbol in their smallest edge,
// as ReadSquareSymbols leaves them out. A group only grows as rectangles
// join it, so reading the rest later reads every symbol it would have read.
// What stays keeps its order. Returns how many groups were let go.
std::int32_t DropOversizedGroups(std::vector<TDrawnRect>& Rects);

// A group's background, whatever its colour: one rectangle that covers all
// the others (the light area under the modules, as our blocks and other
// programs draw it, or a room's fill the code is drawn on). Removed from
// Rects; true if found. ReadSquareSymbols removes it from each group.
bool RemoveBackground(std::vector<TDrawnRect>& Rects);
