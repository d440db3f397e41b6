#pragma once
// Where a control goes when its window's client area is not the designed
// size: the same rule for every backend of the control layer.

#include <cstdint>
#include <optional>

#include "app/controls/Controls.h"

// Designed (in the backend's units) moved and stretched by the change of the
// client size from the design (GrowX, GrowY, negative when smaller): anchored
// left and right it widens, right only it moves; the same downward. A control
// sized to its text (NeededWidth given) is at least that wide first, and,
// anchored right only, keeps its right edge so that the text ends where the
// design has it end.
TBounds AnchoredBounds(const TBounds& Designed, std::uint8_t Anchors, int GrowX, int GrowY,
                       std::optional<int> NeededWidth = std::nullopt);
