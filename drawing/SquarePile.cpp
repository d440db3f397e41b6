#include "drawing/SquarePile.h"

#include <algorithm>

void TSquarePile::Thin() {
  DropOversizedGroups(FRects);
  // Look again when what stays has doubled, so that a pile of small
  // separate groups (which all stay) costs its count, not its square.
  FNextLook = std::max(FirstLook, 2 * FRects.size());
}
