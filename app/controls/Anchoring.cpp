/*
 * Computes a control's place in two steps: first the width its text needs, then the growth of the
 * client area.
 */
#include "app/controls/Anchoring.h"

#include <algorithm>

TBounds AnchoredBounds(const TBounds& Designed, std::uint8_t Anchors, int GrowX, int GrowY,
                       std::optional<int> NeededWidth) {
  TBounds Placed = Designed;
  if (NeededWidth) {
    // The right edge stays: Left 100, Width 50 and a needed 70 give Left 80, still ending at 150.
    if ((Anchors & akRight) && !(Anchors & akLeft)) {
      Placed.Left += Placed.Width - *NeededWidth;
      Placed.Width = *NeededWidth;
    } else {
      Placed.Width = std::max(Placed.Width, *NeededWidth);
    }
  }
  if ((Anchors & akRight) && (Anchors & akLeft))
    Placed.Width += GrowX;
  else if (Anchors & akRight)
    Placed.Left += GrowX;
  if ((Anchors & akBottom) && (Anchors & akTop))
    Placed.Height += GrowY;
  else if (Anchors & akBottom)
    Placed.Top += GrowY;
  return Placed;
}
