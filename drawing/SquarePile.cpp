#include "drawing/SquarePile.h"

#include <algorithm>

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
