#pragma once
// The QR symbols of the drawing open in the CAD application, read through
// its automation interface as the file reader reads a DXF: every block
// made of filled squares is read (module grid from the squares, any
// quarter turn or mirror, then the grid reader), with its insertions into
// model space and into the paper space layouts as its placements. Layout
// blocks are searched for placements only; external references are
// skipped; model space's own squares are no block and are not read.
//
// Automation knows no colour here, so a block's background is the one
// rectangle that covers all its others (see RemoveBackground).
//
// Each value is asked once: a block costs its name, two flags, its count
// and an item call per entity; a square its type and its corners.

#include <string>

#include "cad/Automation.h"
#include "drawing/DrawingReader.h"

struct TOpenDrawing {
  std::u16string Name;  // the document's
  // Block names in UTF-8 as the application gives them; a block whose
  // squares do not read gives a problem naming it.
  TDrawingRead Read;
};

// Raises EOleError when a call fails (the application ended, refused, or
// answered with something that is no value of the member's kind).
TOpenDrawing ReadOpenDrawing(IAcadDocument& Document);
