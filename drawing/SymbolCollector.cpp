#include "drawing/SymbolCollector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "drawing/StructuredAppend.h"

namespace {

// The symbols of Read as found symbols of group Name: turned by Angle
// degrees about the origin (0 for the drawing's own axes), each marked
// where a ring-ordered rectangle lies inside it.
void Collect(TSquareRead& Read, const std::string& Name, double Angle, const std::vector<TDrawnRect>& RingOrdered,
             TDrawingRead& Into) {
  const double Turn = Angle * std::numbers::pi / 180, Cos = std::cos(Turn), Sin = std::sin(Turn);
  for (TSquareSymbol& S : Read.Symbols) {
    TFoundSymbol Found;
    Found.BlockName = Name;
    Found.ModuleSize = S.ModuleSize;
    Found.Side = S.Side;
    Found.Rotation = std::fmod(S.Rotation + Angle, 360.0);
    Found.Mirrored = S.Mirrored;
    Found.Reading = std::move(S.Reading);
    const double Bottom = S.Top - S.Side * S.ModuleSize, Right = S.Left + S.Side * S.ModuleSize;
    Found.Left = S.Left * Cos - Bottom * Sin;
    Found.Bottom = S.Left * Sin + Bottom * Cos;
    Found.RingOrderedSolids = std::any_of(RingOrdered.begin(), RingOrdered.end(), [&](const TDrawnRect& R) {
      const double X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
      return X > S.Left && X < Right && Y < S.Top && Y > Bottom;
    });
    Into.Symbols.push_back(std::move(Found));
  }
  for (const std::string& Problem : Read.Problems) Into.Problems.push_back("block " + Name + ": " + Problem);
}

}  // namespace

void TSymbolCollector::Group(const std::string& Name, const std::vector<TDrawnRect>& Rects,
                             const std::vector<TDrawnRect>& RingOrdered, const std::vector<TSlantedRect>& Slanted) {
  if (!Rects.empty()) {
    TSquareRead Read = ReadSquareSymbols(Rects);
    Collect(Read, Name, 0, RingOrdered, FRead);
  }
  if (Slanted.empty()) return;
  // One group for each angle, rounding apart: turned back about the
  // origin, its rectangles are axis-aligned.
  std::vector<TSlantedRect> ByAngle = Slanted;
  std::sort(ByAngle.begin(), ByAngle.end(),
            [](const TSlantedRect& A, const TSlantedRect& B) { return A.Angle < B.Angle; });
  // Rounded coordinates turn a small square's sides by a tenth of a degree;
  // half a degree moves a corner of a 177-module symbol by 1.5 modules at
  // worst, and the grid allows a tenth of one: codes this close in angle
  // are rare, and read alike when the angles agree.
  constexpr double SameAngle = 0.5;  // degrees
  for (std::size_t First = 0; First < ByAngle.size();) {
    std::size_t Last = First + 1;
    while (Last < ByAngle.size() && ByAngle[Last].Angle - ByAngle[Last - 1].Angle <= SameAngle) ++Last;
    double Angle = 0;
    for (std::size_t I = First; I < Last; ++I) Angle += ByAngle[I].Angle;
    // To a ten-thousandth of a degree: what a turn typed into a CAD
    // application is, without the noise of its sines and cosines.
    Angle = std::round(Angle / static_cast<double>(Last - First) * 1e4) / 1e4;
    const double Turn = -Angle * std::numbers::pi / 180, Cos = std::cos(Turn), Sin = std::sin(Turn);
    std::vector<TDrawnRect> Turned;
    Turned.reserve(Last - First);
    for (std::size_t I = First; I < Last; ++I) {
      const TSlantedRect& R = ByAngle[I];
      const double X = R.X * Cos - R.Y * Sin, Y = R.X * Sin + R.Y * Cos;
      Turned.push_back({X - R.Along / 2, Y + R.Across / 2, X + R.Along / 2, Y - R.Across / 2});
    }
    TSquareRead Read = ReadSquareSymbols(Turned);
    Collect(Read, Name, Angle, {}, FRead);
    First = Last;
  }
}

TDrawingRead TSymbolCollector::Finish() {
  // The placements by name once, so that many symbols and many placements
  // cost their sum, not their product.
  std::unordered_map<std::string, std::vector<TPlacement>> ByName;
  for (auto& [Name, Placement] : FPlacements) ByName[std::move(Name)].push_back(Placement);
  FPlacements.clear();
  for (TFoundSymbol& Symbol : FRead.Symbols)
    if (const auto Found = ByName.find(Symbol.BlockName); Found != ByName.end()) Symbol.Placements = Found->second;
  JoinStructuredAppend(FRead);
  return std::exchange(FRead, {});
}

std::optional<TDrawnRect> RectOfCorners(const double (&X)[4], const double (&Y)[4], double Slack) {
  const TDrawnRect R{*std::min_element(X, X + 4), *std::max_element(Y, Y + 4), *std::max_element(X, X + 4),
                     *std::min_element(Y, Y + 4)};
  if (!(R.Right > R.Left) || !(R.Top > R.Bottom)) return std::nullopt;
  // Corners a program turned or moved carry rounding noise (1.8e-15 for 0).
  if (Slack <= 0) Slack = 1e-7 * std::min(R.Right - R.Left, R.Top - R.Bottom);
  const auto Near = [Slack](double A, double B) { return std::abs(A - B) <= Slack; };
  bool Seen[4] = {};  // top-left, top-right, bottom-left, bottom-right
  for (int I = 0; I < 4; ++I) {
    const bool Left = Near(X[I], R.Left), Right = Near(X[I], R.Right), Top = Near(Y[I], R.Top),
               Bottom = Near(Y[I], R.Bottom);
    if ((!Left && !Right) || (!Top && !Bottom)) return std::nullopt;
    Seen[(Top ? 0 : 2) + (Left ? 0 : 1)] = true;
  }
  return Seen[0] && Seen[1] && Seen[2] && Seen[3] ? std::optional(R) : std::nullopt;
}

bool CornersInRingOrder(const double (&X)[4], const double (&Y)[4], const TDrawnRect& Rect) {
  const auto LeftSide = [&](int I) { return std::abs(X[I] - Rect.Left) < std::abs(X[I] - Rect.Right); };
  const auto TopSide = [&](int I) { return std::abs(Y[I] - Rect.Top) < std::abs(Y[I] - Rect.Bottom); };
  return LeftSide(0) == LeftSide(3) || TopSide(0) == TopSide(3);
}

std::optional<TSlantedRect> SlantedRectOfCorners(const double (&X)[4], const double (&Y)[4]) {
  const double CX = (X[0] + X[1] + X[2] + X[3]) / 4, CY = (Y[0] + Y[1] + Y[2] + Y[3]) / 4;
  // A rectangle's corners are equally far from its centre (to within the
  // rounding of the coordinates a program wrote).
  double Far[4];
  for (int I = 0; I < 4; ++I) Far[I] = std::hypot(X[I] - CX, Y[I] - CY);
  const double Radius = (Far[0] + Far[1] + Far[2] + Far[3]) / 4;
  if (!(Radius > 0) || !std::isfinite(Radius)) return std::nullopt;
  for (double F : Far)
    if (std::abs(F - Radius) > 0.01 * Radius) return std::nullopt;
  // The corner nearest the first (not opposite it) gives one side.
  int Near = 1;
  for (int I = 2; I < 4; ++I)
    if (std::hypot(X[I] - X[0], Y[I] - Y[0]) < std::hypot(X[Near] - X[0], Y[Near] - Y[0])) Near = I;
  const double DX = X[Near] - X[0], DY = Y[Near] - Y[0];
  const double Side = std::hypot(DX, DY);
  const double Other = std::sqrt(std::max(0.0, 4 * Radius * Radius - Side * Side));
  if (!(Side > 0) || !(Other > 0)) return std::nullopt;
  double Degrees = std::atan2(DY, DX) * 180 / std::numbers::pi;
  const double Quarters = std::floor(Degrees / 90);
  Degrees -= 90 * Quarters;
  bool Swapped = static_cast<long>(Quarters) % 2 != 0;
  // Within rounding of a quarter turn the shape is axis-aligned.
  if (Degrees > 90 - 1e-6) {
    Degrees -= 90;
    Swapped = !Swapped;
  }
  if (Degrees < 1e-6) return std::nullopt;
  TSlantedRect R{CX, CY, Swapped ? Other : Side, Swapped ? Side : Other, Degrees};
  return R;
}
