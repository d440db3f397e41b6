#include "drawing/HatchBoundary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/Outlines.h"

void THatchBoundary::Fail(std::string Why) {
  if (FUnusable.empty()) FUnusable = std::move(Why);
  FState = TState::Done;
}

void THatchBoundary::StartPath() {
  EndPath();
  if (FState == TState::Done) return;
  if (FPathsLeft-- <= 0) {
    FState = TState::Done;
    return;
  }
  FPaths.Loops.emplace_back();
  FBulges.clear();
  FArcs.clear();
  FLines = 0;
  FInPath = true;
  FState = TState::PathFlags;
}

void THatchBoundary::EndPath() {
  if (!FInPath || !FUnusable.empty()) return;
  FInPath = false;
  std::vector<THatchPoint>& Loop = FPaths.Loops.back();
  const bool Bulged = std::any_of(FBulges.begin(), FBulges.end(), [](double B) { return B != 0; });
  if (Bulged) {
    // Two corners, each bulged by a half circle the same way round: a
    // circle through both (a bulge is the tangent of a quarter of the arc).
    if (Loop.size() != 2 || FBulges.size() != 2 || std::abs(std::abs(FBulges[0]) - 1) > 1e-6 ||
        std::abs(FBulges[1] - FBulges[0]) > 1e-6)
      return Fail("a boundary path with arcs");
    const double Radius = std::hypot(Loop[1].X - Loop[0].X, Loop[1].Y - Loop[0].Y) / 2;
    if (!(Radius > 0)) return Fail("a boundary path with arcs");
    FPaths.Circles.push_back({(Loop[0].X + Loop[1].X) / 2, (Loop[0].Y + Loop[1].Y) / 2, Radius});
    FPaths.Loops.pop_back();
    return;
  }
  if (FArcs.empty()) return;
  // Arcs about one centre, of one radius, without lines, all the way round.
  if (FLines > 0) return Fail("a boundary path with arcs");
  const TArc& First = FArcs.front();
  double Sweep = 0;
  for (const TArc& A : FArcs) {
    const double Slack = 1e-6 * std::max(First.Radius, 1e-300);
    if (std::abs(A.X - First.X) > Slack || std::abs(A.Y - First.Y) > Slack || std::abs(A.Radius - First.Radius) > Slack)
      return Fail("a boundary path with arcs");
    double Arc = A.End - A.Start;
    if (Arc <= 0) Arc += 360;
    Sweep += Arc;
  }
  if (!(First.Radius > 0) || std::abs(Sweep - 360) > 1e-6) return Fail("a boundary path with arcs");
  FPaths.Circles.push_back({First.X, First.Y, First.Radius});
  FPaths.Loops.pop_back();
}

TExpected<THatchPaths> THatchBoundary::Take() {
  EndPath();
  if (!FUnusable.empty()) return Unexpected(FUnusable);
  return std::move(FPaths);
}

void THatchBoundary::Group(std::int32_t Code, std::optional<double> Number) {
  if (FState == TState::Done) return;
  const auto Whole = [&]() -> std::optional<std::int64_t> {
    if (!Number || *Number != std::floor(*Number) || *Number < 0 || *Number > 1e9) return std::nullopt;
    return static_cast<std::int64_t>(*Number);
  };
  switch (FState) {
    case TState::BeforePaths:
      // Only a solid fill can be modules: a pattern's lines are no squares.
      if (Code == 70 && Number && *Number == 0) return Fail("a pattern hatch");
      if (Code == 91) {
        if (!Whole()) return Fail("the number of boundary paths is no count");
        FPathsLeft = *Whole();
        FState = TState::AfterPath;
      }
      return;
    case TState::AfterPath:
      // Source object references (97, 330) end a path; the next path's flags
      // start it; anything else ends the paths.
      if (Code == 97 || Code == 330) return;
      if (Code == 92) {
        StartPath();
        if (FState == TState::Done) return;
        const std::optional<std::int64_t> Flags = Whole();
        if (!Flags) return Fail("a boundary path's type is no number");
        FState = (*Flags & 2) ? TState::Polyline : TState::Edges;
        FPolylineBulges = false;
        FLeft = -1;
        return;
      }
      EndPath();
      FState = TState::Done;
      return;
    case TState::Polyline:
      if (Code == 72)
        FPolylineBulges = Number && *Number != 0;
      else if (Code == 93) {
        if (!Whole()) return Fail("a boundary path's number of corners is no count");
        FLeft = *Whole();
        if (FLeft == 0) FState = TState::AfterPath;
      } else if (Code == 42 && !FBulges.empty()) {
        if (!Number) return Fail("a bulge that is no number");
        FBulges.back() = *Number;
      } else if ((Code == 10 || Code == 20) && FLeft > 0) {
        if (!Number) return Fail("a corner that is no number");
        (Code == 10 ? FPoint.X : FPoint.Y) = *Number;
        if (Code == 20) {
          FPaths.Loops.back().push_back(FPoint);
          FBulges.push_back(0);
          if (--FLeft == 0 && !FPolylineBulges) FState = TState::AfterPath;
        }
      } else if (FLeft == 0 && (Code == 97 || Code == 92)) {
        FState = TState::AfterPath;
        Group(Code, Number);
      }
      return;
    case TState::Edges:
      if (Code == 93 && FLeft < 0) {
        if (!Whole()) return Fail("a boundary path's number of edges is no count");
        FLeft = *Whole();
        if (FLeft == 0) FState = TState::AfterPath;
      } else if (Code == 72) {
        if (Number && *Number == 1) {
          ++FLines;
          FState = TState::Line;
        } else if (Number && *Number == 2) {
          FArcs.emplace_back();
          FState = TState::Arc;
        } else {
          return Fail("a boundary path with ellipses or splines");
        }
      }
      return;
    case TState::Line:
      // A line edge: its start (10, 20) is the loop's next corner; its end
      // (11, 21) the next edge's start.
      if (Code == 10 || Code == 20) {
        if (!Number) return Fail("a corner that is no number");
        (Code == 10 ? FPoint.X : FPoint.Y) = *Number;
        if (Code == 20) FPaths.Loops.back().push_back(FPoint);
      } else if (Code == 21) {
        FState = --FLeft > 0 ? TState::Edges : TState::AfterPath;
      }
      return;
    case TState::Arc: {
      // A circular arc edge: centre (10, 20), radius (40), start and end
      // angles (50, 51), then whether it runs counter-clockwise (73), which
      // ends it. Clockwise arcs give their angles as drawn the other way
      // round, so the sweep is end minus start either way.
      TArc& A = FArcs.back();
      if (Code == 10 || Code == 20 || Code == 40 || Code == 50 || Code == 51) {
        if (!Number) return Fail("an arc that is no number");
        double& Field = Code == 10 ? A.X : Code == 20 ? A.Y : Code == 40 ? A.Radius : Code == 50 ? A.Start : A.End;
        Field = *Number;
      } else if (Code == 73) {
        FState = --FLeft > 0 ? TState::Edges : TState::AfterPath;
      }
      return;
    }
    case TState::PathFlags:
    case TState::Done: return;
  }
}

namespace {

// The module grid the corners lie on: its top-left corner, step and size.
constexpr double MostHatchModules = 177;

struct THatchGrid {
  double Left, Top, Step;
  std::int32_t Rows, Columns;
};

TExpected<THatchGrid> GridOfCorners(const std::vector<std::vector<THatchPoint>>& Loops) {
  std::vector<double> Xs, Ys;
  for (const auto& Loop : Loops)
    for (const THatchPoint& P : Loop) {
      if (!std::isfinite(P.X) || !std::isfinite(P.Y)) return Unexpected("a hatch corner that is no finite number");
      Xs.push_back(P.X);
      Ys.push_back(P.Y);
    }
  if (Xs.empty()) return THatchGrid{0, 0, 1, 0, 0};
  std::sort(Xs.begin(), Xs.end());
  std::sort(Ys.begin(), Ys.end());
  const double Extent = std::max(Xs.back() - Xs.front(), Ys.back() - Ys.front());
  // Coordinates closer than this are one grid line: rounding apart, as a
  // program that turned the hatch wrote them (to 6 decimals, say). No
  // symbol's modules are nearly that small against its extent.
  const double Slack = std::max(Extent, 1e-300) / (MostHatchModules * 16);
  // The grid's step: the smallest distance between two corner coordinates.
  double Step = 0;
  for (const std::vector<double>* Axis : {&Xs, &Ys})
    for (std::size_t I = 1; I < Axis->size(); ++I) {
      const double Gap = (*Axis)[I] - (*Axis)[I - 1];
      if (Gap > Slack && (Step == 0 || Gap < Step)) Step = Gap;
    }
  if (!(Step > 0)) return Unexpected("a hatch without area");
  const double Columns = std::round((Xs.back() - Xs.front()) / Step),
               Rows = std::round((Ys.back() - Ys.front()) / Step);
  // No symbol has more dark modules a side: a larger grid is a room's fill,
  // refused before it costs its area.
  if (!(Columns >= 1 && Rows >= 1 && Columns <= MostHatchModules && Rows <= MostHatchModules))
    return Unexpected("a hatch larger than any symbol");
  // The step over the whole of the wider side: one gap carries a corner's
  // rounding, the extent divided by its modules a hundredth of it.
  const double Refined = Columns >= Rows ? (Xs.back() - Xs.front()) / Columns : (Ys.back() - Ys.front()) / Rows;
  return THatchGrid{Xs.front(), Ys.back(), Refined, static_cast<std::int32_t>(Rows),
                    static_cast<std::int32_t>(Columns)};
}

}  // namespace

TExpected<std::vector<TDrawnRect>> HatchSquares(const std::vector<std::vector<THatchPoint>>& Loops) {
  const TExpected<THatchGrid> Grid = GridOfCorners(Loops);
  if (!Grid) return Unexpected(Grid.Error());
  const auto [Left, Top, Step, RowCount, ColumnCount] = *Grid;
  std::vector<TOutline> Outlines;
  for (const auto& Loop : Loops) {
    TOutline Outline;
    for (const THatchPoint& P : Loop) {
      const double Column = (P.X - Left) / Step, Row = (Top - P.Y) / Step;
      // A twentieth of a module: the rounding of a turned hatch's corners.
      const double Tolerance = 0.05;
      if (std::abs(Column - std::round(Column)) > Tolerance || std::abs(Row - std::round(Row)) > Tolerance)
        return Unexpected("a hatch corner off the module grid");
      Outline.Corners.push_back(
          {static_cast<std::int32_t>(std::round(Column)), static_cast<std::int32_t>(std::round(Row))});
    }
    Outlines.push_back(std::move(Outline));
  }
  // One rectangle per horizontal run of filled modules.
  const std::vector<std::vector<bool>> Filled = FilledModules(Outlines, RowCount, ColumnCount);
  std::vector<TDrawnRect> Rects;
  for (std::int32_t R = 0; R < RowCount; ++R) {
    const std::vector<bool>& Row = Filled[static_cast<std::size_t>(R)];
    for (std::int32_t C = 0; C < ColumnCount;) {
      if (!Row[static_cast<std::size_t>(C)]) {
        ++C;
        continue;
      }
      std::int32_t End = C;
      while (End < ColumnCount && Row[static_cast<std::size_t>(End)]) ++End;
      Rects.push_back({Left + C * Step, Top - R * Step, Left + End * Step, Top - (R + 1) * Step});
      C = End;
    }
  }
  return Rects;
}
