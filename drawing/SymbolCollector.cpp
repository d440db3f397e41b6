#include "drawing/SymbolCollector.h"

#include "drawing/StructuredAppend.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

void TSymbolCollector::Group(const std::string& Name, const std::vector<TDrawnRect>& Rects,
                             const std::vector<TDrawnRect>& RingOrdered) {
  if (Rects.empty()) return;
  TSquareRead Read = ReadSquareSymbols(Rects);
  for (TSquareSymbol& S : Read.Symbols) {
    TFoundSymbol Found;
    Found.BlockName = Name;
    Found.ModuleSize = S.ModuleSize;
    Found.Side = S.Side;
    Found.Rotation = S.Rotation;
    Found.Mirrored = S.Mirrored;
    Found.Reading = std::move(S.Reading);
    Found.Left = S.Left;
    Found.Bottom = S.Top - S.Side * S.ModuleSize;
    const double Right = S.Left + S.Side * S.ModuleSize;
    Found.RingOrderedSolids = std::any_of(RingOrdered.begin(), RingOrdered.end(), [&](const TDrawnRect& R) {
      const double X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
      return X > S.Left && X < Right && Y < S.Top && Y > Found.Bottom;
    });
    FRead.Symbols.push_back(std::move(Found));
  }
  for (const std::string& Problem : Read.Problems) FRead.Problems.push_back("block " + Name + ": " + Problem);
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
