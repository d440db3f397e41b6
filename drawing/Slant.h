#pragma once
// Shapes drawn at an angle (a code turned and exploded): the angle their
// corners are turned by, and what they fill as read in the turned frame,
// handed back as rectangles at that angle.

#include <optional>
#include <vector>

#include "drawing/HatchBoundary.h"
#include "drawing/SymbolCollector.h"

// The angle (degrees, more than 0 and under 90) the shape of these corners
// is turned by from upright, taken from its longest side; nothing where
// that side lies within rounding of a quarter turn, or there is none.
std::optional<double> SlantOfCorners(const std::vector<std::vector<THatchPoint>>& Loops);

// The corners turned clockwise by Degrees about the origin: a shape turned
// by Degrees stands upright.
std::vector<THatchPoint> TurnedBack(const std::vector<THatchPoint>& Corners, double Degrees);

// Rectangles read upright in the frame turned back by Degrees, as drawn:
// each at Degrees, its centre turned forward again.
std::vector<TSlantedRect> TurnedForward(const std::vector<TDrawnRect>& Upright, double Degrees);
