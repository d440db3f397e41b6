#pragma once
// QR symbols found in a drawing file and read back: an ASCII DXF (SOLIDs in
// blocks or in model space, R12 or later) or one of our AutoLISP block
// scripts. The file is read once, a line at a time: a tokenizer over the
// DXF's group code and value pairs, or over the few forms our scripts
// write, linear in the input, with no line held beyond a bound. The SOLIDs
// of a block are read when the block ends, so memory follows the largest
// block, not the file; model space is read at the end. A SOLID drawn
// white (colour 255) is light, and a background of any colour (one
// rectangle covering the rest of its symbol) is left out; the other
// rectangular SOLIDs are dark modules
// (see SquareSymbols.h: any scale, any quarter turn, mirrored, several
// symbols side by side); a triangle is no module. Model space and each
// paper-space layout are read apart (group 67, the layout blocks), a
// layout's codes named by the layout (its LAYOUT object's name where the
// drawing has one); INSERTs in model space and in the layouts are the
// placements of the blocks, each with its layout.

#include <istream>
#include <string_view>

#include "drawing/DrawingRead.h"

// Reads In to its end. A file that is neither an ASCII DXF nor a script
// gives a problem and no symbol; a binary DXF says so.
TDrawingRead ReadDrawing(std::istream& In);
TDrawingRead ReadDrawing(std::string_view Bytes);
