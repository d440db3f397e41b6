#include "drawing/SquareSymbols.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace {

double EdgeOf(const TDrawnRect& R) { return std::min(R.Right - R.Left, R.Top - R.Bottom); }

// The space between two rectangles: the larger of the horizontal and the
// vertical gap, 0 where they touch or overlap.
double GapBetween(const TDrawnRect& A, const TDrawnRect& B) {
  const double Across = std::max(A.Left - B.Right, B.Left - A.Right);
  const double Down = std::max(B.Bottom - A.Top, A.Bottom - B.Top);
  return std::max({Across, Down, 0.0});
}

// Rectangles closer than this many modules (of the smaller of the two)
// belong to one symbol: inside a symbol no gap crosses the timing
// patterns, between two symbols lie their quiet zones (4 modules each).
constexpr double JoiningGap = 4;

class TUnionFind {
 public:
  explicit TUnionFind(std::size_t Count) : FParent(Count) { std::iota(FParent.begin(), FParent.end(), std::size_t{0}); }
  std::size_t Find(std::size_t I) {
    while (FParent[I] != I) I = FParent[I] = FParent[FParent[I]];
    return I;
  }
  void Join(std::size_t A, std::size_t B) { FParent[Find(A)] = Find(B); }

 private:
  std::vector<std::size_t> FParent;
};

// Groups of rectangle indexes with each group that lies inside another's
// bounds (a lone dark module with light all round) joined to that one, the
// larger first; in the order the drawing holds them.
std::vector<std::vector<std::size_t>> JoinInner(const std::vector<TDrawnRect>& Rects,
                                                std::vector<std::vector<std::size_t>> Out) {
  const auto Bounds = [&](const std::vector<std::size_t>& Group) {
    TDrawnRect B = Rects[Group[0]];
    for (std::size_t I : Group) {
      B.Left = std::min(B.Left, Rects[I].Left);
      B.Right = std::max(B.Right, Rects[I].Right);
      B.Top = std::max(B.Top, Rects[I].Top);
      B.Bottom = std::min(B.Bottom, Rects[I].Bottom);
    }
    return B;
  };
  std::sort(Out.begin(), Out.end(), [](const auto& A, const auto& B) { return A.size() > B.size(); });
  std::vector<TDrawnRect> Box;
  for (const auto& Group : Out) Box.push_back(Bounds(Group));
  std::vector<bool> Gone(Out.size(), false);
  for (std::size_t Small = 1; Small < Out.size(); ++Small)
    for (std::size_t Large = 0; Large < Small; ++Large) {
      const TDrawnRect& In = Box[Small];
      const TDrawnRect& Around = Box[Large];
      if (Gone[Large] || In.Left < Around.Left || In.Right > Around.Right || In.Top > Around.Top ||
          In.Bottom < Around.Bottom)
        continue;
      Out[Large].insert(Out[Large].end(), Out[Small].begin(), Out[Small].end());
      Gone[Small] = true;
      break;
    }
  std::vector<std::vector<std::size_t>> Kept;
  for (std::size_t G = 0; G < Out.size(); ++G)
    if (!Gone[G]) Kept.push_back(std::move(Out[G]));
  // In the order the drawing holds them.
  std::sort(Kept.begin(), Kept.end(), [](const auto& A, const auto& B) { return A.front() < B.front(); });
  for (auto& Group : Kept) std::sort(Group.begin(), Group.end());
  return Kept;
}

// Groups of rectangle indexes, one per symbol: joined where close (found
// through a hash of square cells), then inner groups joined (JoinInner).
std::vector<std::vector<std::size_t>> Cluster(const std::vector<TDrawnRect>& Rects) {
  std::vector<double> Edges;
  for (const TDrawnRect& R : Rects) Edges.push_back(EdgeOf(R));
  std::vector<double> Sorted = Edges;
  std::nth_element(Sorted.begin(), Sorted.begin() + static_cast<std::ptrdiff_t>(Sorted.size() / 2), Sorted.end());
  const double Cell = JoiningGap * Sorted[Sorted.size() / 2];
  // Cells far out of range of an integer key, or too many for one
  // rectangle, put that rectangle on the list every rectangle is tried with.
  const auto CellOf = [&](double V) { return std::floor(V / Cell); };
  constexpr double MaxCells = 4096;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> Cells;
  std::vector<std::size_t> Wide;
  const auto Key = [](double X, double Y) {
    return (static_cast<std::uint64_t>(static_cast<std::int64_t>(X)) << 32) ^
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(Y)));
  };
  const auto InRange = [](double V) { return std::abs(V) < 1e9; };
  TUnionFind Groups(Rects.size());
  for (std::size_t I = 0; I < Rects.size(); ++I) {
    const TDrawnRect& R = Rects[I];
    const double Reach = JoiningGap * Edges[I];
    const double X0 = CellOf(R.Left - Reach), X1 = CellOf(R.Right + Reach), Y0 = CellOf(R.Bottom - Reach),
                 Y1 = CellOf(R.Top + Reach);
    const bool Hashed =
        InRange(X0) && InRange(X1) && InRange(Y0) && InRange(Y1) && (X1 - X0 + 1) * (Y1 - Y0 + 1) <= MaxCells;
    const auto TryJoin = [&](std::size_t J) {
      if (Groups.Find(I) != Groups.Find(J) && GapBetween(R, Rects[J]) < JoiningGap * std::min(Edges[I], Edges[J]))
        Groups.Join(I, J);
    };
    for (std::size_t J : Wide) TryJoin(J);
    if (!Hashed) {
      for (std::size_t J = 0; J < I; ++J) TryJoin(J);
      Wide.push_back(I);
      continue;
    }
    for (double X = X0; X <= X1; ++X)
      for (double Y = Y0; Y <= Y1; ++Y)
        if (const auto Found = Cells.find(Key(X, Y)); Found != Cells.end())
          for (std::size_t J : Found->second) TryJoin(J);
    for (double X = CellOf(R.Left); X <= CellOf(R.Right); ++X)
      for (double Y = CellOf(R.Bottom); Y <= CellOf(R.Top); ++Y) Cells[Key(X, Y)].push_back(I);
  }
  std::unordered_map<std::size_t, std::size_t> Index;
  std::vector<std::vector<std::size_t>> Out;
  for (std::size_t I = 0; I < Rects.size(); ++I) {
    const auto [At, New] = Index.try_emplace(Groups.Find(I), Out.size());
    if (New) Out.emplace_back();
    Out[At->second].push_back(I);
  }
  return JoinInner(Rects, std::move(Out));
}

// ISO/IEC 18004, 6.3.3: a finder pattern, 7 x 7 modules: dark but for the
// ring of light modules two in from its edge. A few wrong modules are
// allowed, as the reader corrects a damaged symbol.
bool HasFinder(const std::vector<std::uint8_t>& Grid, std::int32_t Side, std::int32_t Row, std::int32_t Column) {
  std::int32_t Wrong = 0;
  for (std::int32_t R = 0; R < 7; ++R)
    for (std::int32_t C = 0; C < 7; ++C) {
      const bool Dark = std::max(std::abs(R - 3), std::abs(C - 3)) != 2;
      Wrong += (Grid[static_cast<std::size_t>((Row + R) * Side + Column + C)] != 0) != Dark;
    }
  return Wrong <= 4;
}

// The upright symbol under one of the eight ways a square can be drawn:
// Drawn is the upright symbol mirrored (Mirror) and then turned
// counter-clockwise by Turns quarter turns.
std::vector<std::uint8_t> Upright(const std::vector<std::uint8_t>& Drawn, std::int32_t Side, std::int32_t Turns,
                                  bool Mirror) {
  std::vector<std::uint8_t> Out(Drawn.size());
  for (std::int32_t R = 0; R < Side; ++R)
    for (std::int32_t C = 0; C < Side; ++C) {
      std::int32_t Row = R, Column = Mirror ? Side - 1 - C : C;
      for (std::int32_t T = 0; T < Turns; ++T) {
        const std::int32_t Next = Side - 1 - Column;
        Column = Row;
        Row = Next;
      }
      Out[static_cast<std::size_t>(R * Side + C)] = Drawn[static_cast<std::size_t>(Row * Side + Column)];
    }
  return Out;
}

// The symbol of one group of rectangles, or the reason there is none.
TExpected<TSquareSymbol> ReadGroup(const std::vector<TDrawnRect>& Rects, const std::vector<std::size_t>& Group) {
  double Left = Rects[Group[0]].Left, Right = Rects[Group[0]].Right, Top = Rects[Group[0]].Top,
         Bottom = Rects[Group[0]].Bottom, Unit = EdgeOf(Rects[Group[0]]);
  for (std::size_t I : Group) {
    const TDrawnRect& R = Rects[I];
    Left = std::min(Left, R.Left);
    Right = std::max(Right, R.Right);
    Top = std::max(Top, R.Top);
    Bottom = std::min(Bottom, R.Bottom);
    Unit = std::min(Unit, EdgeOf(R));
  }
  // The finder patterns sit in three corners: the dark rectangles span the
  // symbol without its quiet zone.
  const double Across = (Right - Left) / Unit, Down = (Top - Bottom) / Unit;
  const double Magnitude = std::max({std::abs(Left), std::abs(Right), std::abs(Top), std::abs(Bottom)}) / Unit;
  const double Tolerance = 1e-6 + 1e-9 * Magnitude;
  const auto OnGrid = [&](double Value) { return std::abs(Value - std::round(Value)) < Tolerance; };
  if (!std::isfinite(Across) || !std::isfinite(Down) || Across > 1000 || Down > 1000)
    return Unexpected("the squares span too many modules: no QR Code");
  const auto Side = static_cast<std::int32_t>(std::lround(Across));
  if (!OnGrid(Across) || !OnGrid(Down) || std::lround(Down) != Side || Side < 21 || Side > 177)
    return Unexpected("the squares span " + std::to_string(Across) + " x " + std::to_string(Down) +
                      " modules: no QR Code");
  // Painted a row of each rectangle at a time.
  std::vector<std::uint8_t> Drawn(static_cast<std::size_t>(Side * Side), 0);
  for (std::size_t I : Group) {
    const TDrawnRect& R = Rects[I];
    const double C0 = (R.Left - Left) / Unit, C1 = (R.Right - Left) / Unit, R0 = (Top - R.Top) / Unit,
                 R1 = (Top - R.Bottom) / Unit;
    if (!OnGrid(C0) || !OnGrid(C1) || !OnGrid(R0) || !OnGrid(R1)) return Unexpected("a square is off the module grid");
    const auto First = static_cast<std::size_t>(std::lround(C0)), Last = static_cast<std::size_t>(std::lround(C1));
    for (auto Row = std::lround(R0); Row < std::lround(R1); ++Row) {
      const auto Start =
          Drawn.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(Row) * static_cast<std::size_t>(Side));
      std::fill(Start + static_cast<std::ptrdiff_t>(First), Start + static_cast<std::ptrdiff_t>(Last), std::uint8_t{1});
    }
  }
  // Each way the symbol may be drawn whose finder patterns stand where an
  // upright symbol has them, the usual way first.
  std::string Why;
  for (std::int32_t Way = 0; Way < 8; ++Way) {
    const std::int32_t Turns = Way % 4;
    const bool Mirror = Way >= 4;
    std::vector<std::uint8_t> Grid = Way == 0 ? Drawn : Upright(Drawn, Side, Turns, Mirror);
    if (!HasFinder(Grid, Side, 0, 0) || !HasFinder(Grid, Side, 0, Side - 7) || !HasFinder(Grid, Side, Side - 7, 0))
      continue;
    TExpected<TGridReading> Reading = ReadGrid(Side, Grid);
    if (Reading) return TSquareSymbol{Unit, Side, Left, Top, 90 * Turns, Mirror, std::move(*Reading)};
    if (Why.empty()) Why = Reading.Error();
  }
  // No finder patterns where they belong, damaged perhaps: the symbol as
  // drawn, whose data the reader may still correct.
  if (Why.empty()) {
    TExpected<TGridReading> Reading = ReadGrid(Side, Drawn);
    if (Reading) return TSquareSymbol{Unit, Side, Left, Top, 0, false, std::move(*Reading)};
    Why = Reading.Error();
  }
  return Unexpected(Why);
}

}  // namespace

TSquareRead ReadSquareSymbols(const std::vector<TDrawnRect>& Dark) {
  TSquareRead Result;
  std::vector<TDrawnRect> Rects;
  for (const TDrawnRect& R : Dark)
    if (R.Right > R.Left && R.Top > R.Bottom && std::isfinite(R.Right - R.Left) && std::isfinite(R.Top - R.Bottom))
      Rects.push_back(R);
  if (Rects.empty()) {
    Result.Problems.push_back("no dark squares");
    return Result;
  }
  for (const std::vector<std::size_t>& Group : Cluster(Rects)) {
    TExpected<TSquareSymbol> Symbol = ReadGroup(Rects, Group);
    if (Symbol)
      Result.Symbols.push_back(std::move(*Symbol));
    else
      Result.Problems.push_back(Symbol.Error());
  }
  return Result;
}
