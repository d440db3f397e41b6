#include "drawing/HatchBoundary.h"

#include <algorithm>
#include <cmath>

#include "drawing/Outlines.h"

void THatchBoundary::Fail(std::string Why) {
  if (FUnusable.empty()) FUnusable = std::move(Why);
  FState = TState::Done;
}

void THatchBoundary::StartPath() {
  if (FPathsLeft-- <= 0) {
    FState = TState::Done;
    return;
  }
  FLoops.emplace_back();
  FState = TState::PathFlags;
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
      FState = TState::Done;
      return;
    case TState::Polyline:
      if (Code == 72)
        FPolylineBulges = Number && *Number != 0;
      else if (Code == 93) {
        if (!Whole()) return Fail("a boundary path's number of corners is no count");
        FLeft = *Whole();
        if (FLeft == 0) FState = TState::AfterPath;
      } else if (Code == 42 && Number && *Number != 0) {
        return Fail("a boundary path with arcs");
      } else if ((Code == 10 || Code == 20) && FLeft > 0) {
        if (!Number) return Fail("a corner that is no number");
        (Code == 10 ? FPoint.X : FPoint.Y) = *Number;
        if (Code == 20) {
          FLoops.back().push_back(FPoint);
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
        if (!Number || *Number != 1) return Fail("a boundary path with arcs, ellipses or splines");
        FState = TState::Line;
      }
      return;
    case TState::Line:
      // A line edge: its start (10, 20) is the loop's next corner; its end
      // (11, 21) the next edge's start.
      if (Code == 10 || Code == 20) {
        if (!Number) return Fail("a corner that is no number");
        (Code == 10 ? FPoint.X : FPoint.Y) = *Number;
        if (Code == 20) FLoops.back().push_back(FPoint);
      } else if (Code == 21) {
        FState = --FLeft > 0 ? TState::Edges : TState::AfterPath;
      }
      return;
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
  const double Slack = 1e-9 * std::max(Extent, 1e-300);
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
  return THatchGrid{Xs.front(), Ys.back(), Step, static_cast<std::int32_t>(Rows), static_cast<std::int32_t>(Columns)};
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
      const double Tolerance = 1e-6;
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
