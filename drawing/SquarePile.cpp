#include "drawing/SquarePile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// A right triangle of the first three corners that is half an
// axis-aligned rectangle: the rectangle and its corner the triangle lacks
// (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
std::optional<std::pair<TDrawnRect, int>> HalfOfCorners(const double (&X)[4], const double (&Y)[4]) {
  const TDrawnRect Box{std::min({X[0], X[1], X[2]}), std::max({Y[0], Y[1], Y[2]}), std::max({X[0], X[1], X[2]}),
                       std::min({Y[0], Y[1], Y[2]})};
  if (!(Box.Right > Box.Left) || !(Box.Top > Box.Bottom)) return std::nullopt;
  bool Seen[4] = {};
  for (int I = 0; I < 3; ++I) {
    const bool Left = X[I] == Box.Left, Right = X[I] == Box.Right, Top = Y[I] == Box.Top, Bottom = Y[I] == Box.Bottom;
    if ((!Left && !Right) || (!Top && !Bottom)) return std::nullopt;
    Seen[(Top ? 0 : 2) + (Left ? 0 : 1)] = true;
  }
  if (Seen[0] + Seen[1] + Seen[2] + Seen[3] != 3) return std::nullopt;
  for (int Corner = 0; Corner < 4; ++Corner)
    if (!Seen[Corner]) return std::pair(Box, Corner);
  return std::nullopt;
}

}  // namespace

void TSquarePile::AddSolid(const double (&X)[4], const double (&Y)[4], bool FourthGiven) {
  const std::optional<TDrawnRect> R = RectOfCorners(X, Y);
  if (!R) {
    // Drawn at an angle (a code turned and exploded), half a module (a
    // right triangle, two to a module), or no square.
    if (!FourthGiven || (X[3] == X[2] && Y[3] == Y[2])) {
      if (const std::optional<std::pair<TDrawnRect, int>> Half = HalfOfCorners(X, Y))
        AddHalf(Half->first, Half->second);
    } else if (const std::optional<TSlantedRect> Slanted = SlantedRectOfCorners(X, Y)) {
      AddSlanted(*Slanted);
    }
    return;
  }
  if (FourthGiven && CornersInRingOrder(X, Y, *R))
    AddRingOrdered(*R);
  else
    Add(*R);
}

void TSquarePile::Thin() {
  DropOversizedGroups(FRects);
  // Look again when what stays has doubled, so that a pile of small
  // separate groups (which all stay) costs its count, not its square.
  FNextLook = std::max(FirstLook, 2 * FRects.size());
}

void TSquarePile::AddHalf(const TDrawnRect& Box, int Missing) {
  int& Seen = FHalves[{Box.Left, Box.Top, Box.Right, Box.Bottom}];
  // Top-left and bottom-right are opposite, as are top-right and bottom-left.
  const int Opposite = 3 - Missing;
  if (Seen & (1 << Opposite)) {
    Seen &= ~(1 << Opposite);
    Add(Box);
  } else {
    Seen |= 1 << Missing;
  }
}

std::vector<TDrawnRect> TSquarePile::Squares() const {
  std::vector<TDrawnRect> All = FRects;
  double Radius = FDots.front().Radius;
  for (const TDot& D : FDots) Radius = std::min(Radius, D.Radius);
  double Module = 0;
  for (const bool Rows : {true, false}) {
    std::vector<TDot> Dots = FDots;
    // By line across, then along it.
    std::sort(Dots.begin(), Dots.end(), [&](const TDot& A, const TDot& B) {
      return Rows ? std::pair(A.Y, A.X) < std::pair(B.Y, B.X) : std::pair(A.X, A.Y) < std::pair(B.X, B.Y);
    });
    for (std::size_t I = 1; I < Dots.size(); ++I) {
      const double Across = Rows ? Dots[I].Y - Dots[I - 1].Y : Dots[I].X - Dots[I - 1].X;
      const double Along = Rows ? Dots[I].X - Dots[I - 1].X : Dots[I].Y - Dots[I - 1].Y;
      if (std::abs(Across) < Radius / 2 && Along > Radius && (Module == 0 || Along < Module)) Module = Along;
    }
  }
  if (Module == 0 || Module > 4 * Radius) Module = 2 * Radius;
  All.reserve(All.size() + FDots.size());
  for (const TDot& D : FDots) All.push_back({D.X - Module / 2, D.Y + Module / 2, D.X + Module / 2, D.Y - Module / 2});
  return All;
}
