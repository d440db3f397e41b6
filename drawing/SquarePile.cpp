#include "drawing/SquarePile.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
