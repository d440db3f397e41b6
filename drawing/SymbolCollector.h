#pragma once
// The symbols of a drawing gathered group by group, whoever hands the
// groups over: the file reader (DrawingReader.h) or a program walking the
// drawing open in the CAD application. A group is a block's filled
// rectangles (or model space's); a placement is an insertion of a block.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/DrawingRead.h"
#include "drawing/SquareSymbols.h"

// A filled rectangle drawn at an angle: its centre, its sides along Angle
// and across it, Angle in degrees from 0 to under 90.
struct TSlantedRect {
  double X = 0, Y = 0;
  double Along = 0, Across = 0;
  double Angle = 0;
};

// The rectangle of four corners (in any order) that make one at an angle
// not a quarter turn; nothing for an axis-aligned one (RectOfCorners), a
// triangle or any other shape.
std::optional<TSlantedRect> SlantedRectOfCorners(const double (&X)[4], const double (&Y)[4]);

class TSymbolCollector {
 public:
  // Reads the symbols of one group at once (see ReadSquareSymbols); what
  // is no readable symbol becomes a problem naming the group. RingOrdered:
  // those of Rects drawn as SOLIDs with their corners in ring order; a
  // symbol holding one is marked so.
  // Slanted: the rectangles drawn at an angle (a code turned and exploded),
  // read turned back by their angle, a group of them for each angle.
  void Group(const std::string& Name, const std::vector<TDrawnRect>& Rects,
             const std::vector<TDrawnRect>& RingOrdered = {}, const std::vector<TSlantedRect>& Slanted = {});
  void Place(std::string Name, const TPlacement& Placement) { FPlacements.emplace_back(std::move(Name), Placement); }
  void Problem(std::string Text) { FRead.Problems.push_back(std::move(Text)); }
  // Everything gathered, each symbol with the placements of its group's
  // name in the order they came; the collector is empty afterwards.
  TDrawingRead Finish();

 private:
  TDrawingRead FRead;
  std::vector<std::pair<std::string, TPlacement>> FPlacements;
};

// The squares of a filled four-cornered shape (a SOLID's corners, in any
// order): an axis-aligned rectangle with each corner once, to within
// Slack (by default a ten-millionth of its shorter side: the noise of a
// turn or a move); nothing for a triangle or a slanted shape.
std::optional<TDrawnRect> RectOfCorners(const double (&X)[4], const double (&Y)[4], double Slack = 0);

// Whether a SOLID or TRACE with these corners of a rectangle gives them in
// ring order (around the rectangle) instead of the order the entity is
// drawn in (first and fourth corners opposite): the CAD application then
// draws two triangles touching at a point, a "bow tie".
bool CornersInRingOrder(const double (&X)[4], const double (&Y)[4], const TDrawnRect& Rect);
