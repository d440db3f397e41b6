/*
 * Measures a shape's tilt from its longest side and rotates geometry about the origin into and out
 * of the frame where it stands upright. TurnedBack and TurnedForward undo each other only when
 * given the same Degrees.
 */
#include "drawing/Slant.h"

#include <cmath>
#include <numbers>

std::optional<double> SlantOfCorners(const std::vector<std::vector<THatchPoint>>& Loops) {
  double Longest = 0, DX = 0, DY = 0;
  for (const auto& Loop : Loops)
    for (std::size_t I = 0; I < Loop.size(); ++I) {
      const THatchPoint& A = Loop[I];
      const THatchPoint& B = Loop[(I + 1) % Loop.size()];
      const double Length = std::hypot(B.X - A.X, B.Y - A.Y);
      if (Length > Longest) Longest = Length, DX = B.X - A.X, DY = B.Y - A.Y;
    }
  // Longest stays 0 for no loops or coinciding points; a NaN length never wins the comparison
  // above.
  if (!(Longest > 0) || !std::isfinite(Longest)) return std::nullopt;
  double Degrees = std::atan2(DY, DX) * 180 / std::numbers::pi;
  // Sides a quarter turn apart fold to one angle: 120 gives 30, and -30 (floor -1) gives 60.
  Degrees -= 90 * std::floor(Degrees / 90);
  // Within rounding of a quarter turn the shape is upright (as a SOLID's).
  if (Degrees > 90 - 1e-6) Degrees -= 90;
  // Also catches the tiny negatives left by the step above, such as 89.9999999 becoming
  // -0.0000001.
  if (Degrees < 1e-6) return std::nullopt;
  return Degrees;
}

std::vector<THatchPoint> TurnedBack(const std::vector<THatchPoint>& Corners, double Degrees) {
  const double Turn = -Degrees * std::numbers::pi / 180, Cos = std::cos(Turn), Sin = std::sin(Turn);
  std::vector<THatchPoint> Turned;
  Turned.reserve(Corners.size());
  for (const THatchPoint& P : Corners) Turned.push_back({P.X * Cos - P.Y * Sin, P.X * Sin + P.Y * Cos});
  return Turned;
}

std::vector<TSlantedRect> TurnedForward(const std::vector<TDrawnRect>& Upright, double Degrees) {
  const double Turn = Degrees * std::numbers::pi / 180, Cos = std::cos(Turn), Sin = std::sin(Turn);
  std::vector<TSlantedRect> Slanted;
  Slanted.reserve(Upright.size());
  for (const TDrawnRect& R : Upright) {
    const double X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
    // Only the centre is rotated; width and height stay as measured upright, with Top above
    // Bottom.
    Slanted.push_back({X * Cos - Y * Sin, X * Sin + Y * Cos, R.Right - R.Left, R.Top - R.Bottom, Degrees});
  }
  return Slanted;
}
