#pragma once
// The QR symbols of the drawing open in the CAD application, read through
// its automation interface as the file reader reads a DXF: every block
// made of filled squares is read (module grid from the squares, any
// quarter turn or mirror, then the grid reader; SOLIDs and TRACEs taken as
// the file reader takes them, TSquarePile::AddSolid: upright, halved into
// triangles, at an angle, corners in ring order), with its insertions into
// model space and into the paper space layouts as its placements (those in
// a layout marked with its block's name, "*Paper_Space…"). Layout
// blocks are searched for placements only; external references are
// skipped; model space's own squares are no block and are not read.
//
// A background is the one rectangle of a symbol's group that covers all its
// others, whatever its colour, as the file reader has it (RemoveBackground).
//
// Each value is asked once: a block costs its name, two flags, its count
// and an item call per entity; a square its type and its corners. A block
// that cannot be a QR symbol is left out as soon as that shows, quietly:
// one of fewer entities than the fewest squares a symbol is drawn with
// (MinimumSquares: three finder patterns of a ring and a centre each) costs
// no entity call, and one whose entities are mostly not SOLIDs or
// TRACEs (more than LeadingOthers others, and more others than those so
// far: furniture, title blocks) is left at that point.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "cad/Automation.h"
#include "drawing/DrawingReader.h"

struct TOpenDrawing {
  std::u16string Name;  // the document's
  // Block names in UTF-8 as the application gives them; a block whose
  // squares do not read gives a problem naming it.
  TDrawingRead Read;
};

inline constexpr std::int32_t MinimumSquares = 15;
inline constexpr std::int32_t LeadingOthers = 8;

// Told as the reading goes (Done of Total steps: a hundred for each block,
// model space's placements the last hundred), after each block and every
// 256 entities inside one; returns false to stop the reading.
using TWalkProgress = std::function<bool(std::int32_t Done, std::int32_t Total)>;
inline constexpr std::int32_t WalkStepsPerBlock = 100;

// The user stopped the reading (the progress said so).
class EWalkCancelled : public std::runtime_error {
 public:
  EWalkCancelled() : std::runtime_error("cancelled") {}
};

// Raises EOleError when a call fails (the application ended, refused, or
// answered with something that is no value of the member's kind), and
// EWalkCancelled when Progress asks to stop.
TOpenDrawing ReadOpenDrawing(IAcadDocument& Document, const TWalkProgress& Progress = {});
