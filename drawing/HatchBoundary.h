#pragma once
// A HATCH entity's boundary paths as a reader takes them from a DXF, group
// by group, and the module squares they fill. Polyline paths (without
// bulges) and edge paths of lines are outlines a QR symbol can have; a
// whole circle (an edge path of arcs about one centre that go all the way
// round, or a polyline path of two corners each bulged by a half circle) is
// a round dot, as some programs draw the modules. Any other arc, an
// ellipse, a spline or a bulge is neither, and the hatch is left out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/SquareSymbols.h"
#include "qrcode/Expected.h"

struct THatchPoint {
  double X, Y;
};

struct THatchCircle {
  double X, Y, Radius;
};

// What a boundary encloses: outlines by their corners, and round dots.
struct THatchPaths {
  std::vector<std::vector<THatchPoint>> Loops;
  std::vector<THatchCircle> Circles;
};

class THatchBoundary {
 public:
  // One group after the entity's type, its value as a number where it is
  // one (nothing otherwise). Groups before the number of paths (91) and
  // after the last path are not the boundary's.
  void Group(std::int32_t Code, std::optional<double> Number);
  // The closed loops and circles read, handed over (the boundary holds
  // none afterwards); for a boundary that is none a reader can fill, the
  // reason instead.
  TExpected<THatchPaths> Take();

 private:
  enum class TState { BeforePaths, PathFlags, Polyline, Edges, Line, Arc, AfterPath, Done };
  void StartPath();
  // The path just read made a loop of corners or a circle, or the hatch
  // unusable.
  void EndPath();
  void Fail(std::string Why);

  TState FState = TState::BeforePaths;
  std::int64_t FPathsLeft = 0, FLeft = 0;
  bool FPolylineBulges = false, FInPath = false;
  THatchPaths FPaths;
  std::vector<double> FBulges;  // the polyline path's, one per corner
  // The edge path's arcs: centre, radius, start and end angle (degrees).
  struct TArc {
    double X = 0, Y = 0, Radius = 0, Start = 0, End = 0;
  };
  std::vector<TArc> FArcs;
  std::int64_t FLines = 0;  // the edge path's line edges
  THatchPoint FPoint{0, 0};
  std::string FUnusable;
};

// The dark squares the loops fill by the even-odd rule, one rectangle per
// horizontal run of modules: the module grid is found from the corners (its
// step the smallest distance between two corner coordinates that are not
// one line rounded apart), and every corner must lie on it, to within a
// twentieth of a module. The reason instead when they do not, or for a grid
// of more than 177 modules a side (no symbol's), which costs no more than
// sorting the corners.
TExpected<std::vector<TDrawnRect>> HatchSquares(const std::vector<std::vector<THatchPoint>>& Loops);
