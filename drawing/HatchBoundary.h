#pragma once
// A HATCH entity's boundary paths as a reader takes them from a DXF, group
// by group, and the module squares they fill. Polyline paths (without
// bulges) and edge paths of lines are outlines a QR symbol can have; an arc,
// an ellipse, a spline or a bulge is none, and the hatch is left out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/SquareSymbols.h"
#include "qrcode/Expected.h"

struct THatchPoint {
  double X, Y;
};

class THatchBoundary {
 public:
  // One group after the entity's type, its value as a number where it is
  // one (nothing otherwise). Groups before the number of paths (91) and
  // after the last path are not the boundary's.
  void Group(std::int32_t Code, std::optional<double> Number);
  // The closed loops read, each by its corners, handed over (the boundary
  // holds none afterwards); for a boundary that is none a reader can fill,
  // the reason instead.
  TExpected<std::vector<std::vector<THatchPoint>>> TakeLoops() {
    if (!FUnusable.empty()) return Unexpected(FUnusable);
    return std::move(FLoops);
  }

 private:
  enum class TState { BeforePaths, PathFlags, Polyline, Edges, Line, AfterPath, Done };
  void StartPath();
  void Fail(std::string Why);

  TState FState = TState::BeforePaths;
  std::int64_t FPathsLeft = 0, FLeft = 0;
  bool FPolylineBulges = false;
  std::vector<std::vector<THatchPoint>> FLoops;
  THatchPoint FPoint{0, 0};
  std::string FUnusable;
};

// The dark squares the loops fill by the even-odd rule, one rectangle per
// horizontal run of modules: the module grid is found from the corners (its
// step the smallest distance between two corner coordinates), and every
// corner must lie on it. The reason instead when they do not, or for a grid
// of more than 177 modules a side (no symbol's), which costs no more than
// sorting the corners.
TExpected<std::vector<TDrawnRect>> HatchSquares(const std::vector<std::vector<THatchPoint>>& Loops);
