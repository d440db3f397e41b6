#include "drawing/SquareSymbols.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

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
  explicit TUnionFind(std::size_t Count) : FParent(Count) {
    std::iota(FParent.begin(), FParent.end(), std::uint32_t{0});
  }
  std::uint32_t Find(std::uint32_t I) {
    while (FParent[I] != I) I = FParent[I] = FParent[FParent[I]];
    return I;
  }
  void Join(std::uint32_t A, std::uint32_t B) { FParent[Find(A)] = Find(B); }

 private:
  std::vector<std::uint32_t> FParent;
};

// Rectangles (or groups' bounds) by the square cells of a plane they reach
// into, keyed by their place relative to an origin so that drawings far
// from (0, 0) key as well as near ones: one sorted list, no allocation per
// cell. What would cover too many cells, or lies too far out, goes on a
// list every look-up returns.
class TCellIndex {
 public:
  TCellIndex(double Cell, const std::vector<TDrawnRect>& Boxes)
      : FCell(Cell),
        FX(Boxes.front().Left),
        FY(Boxes.front().Bottom),
        FCount(static_cast<std::uint32_t>(Boxes.size())) {
    for (std::uint32_t I = 0; I < Boxes.size(); ++I) {
      const auto Span = CellsOf(Boxes[I], 0);
      if (!Span || Span->Cells() > MaxCells) {
        FWide.push_back(I);
        continue;
      }
      for (std::int64_t X = Span->X0; X <= Span->X1; ++X)
        for (std::int64_t Y = Span->Y0; Y <= Span->Y1; ++Y) FEntries.emplace_back(Key(X, Y), I);
    }
    std::sort(FEntries.begin(), FEntries.end());
    // Where each cell's entries begin, by an open-addressed table of the
    // cells (half full at most): one probe or two a cell, not a search.
    std::size_t Slots = 16;
    while (Slots < 2 * FEntries.size()) Slots *= 2;
    FSlots.assign(Slots, 0);
    for (std::uint32_t E = 0; E < FEntries.size(); ++E)
      if (E == 0 || FEntries[E].first != FEntries[E - 1].first) {
        std::size_t S = Hash(FEntries[E].first);
        while (FSlots[S] != 0) S = (S + 1) & (FSlots.size() - 1);
        FSlots[S] = E + 1;
      }
  }
  // Calls VisitEntry with every entry that may lie within Reach of R (and
  // some that do not, R itself among them); with every entry when R's reach
  // covers too many cells.
  template <typename TVisit>
  void Visit(const TDrawnRect& R, double Reach, TVisit VisitEntry) const {
    const auto Span = CellsOf(R, Reach);
    if (!Span || Span->Cells() > MaxCells) {
      for (std::uint32_t J = 0; J < FCount; ++J) VisitEntry(J);
      return;
    }
    for (std::uint32_t J : FWide) VisitEntry(J);
    for (std::int64_t X = Span->X0; X <= Span->X1; ++X)
      for (std::int64_t Y = Span->Y0; Y <= Span->Y1; ++Y) {
        const std::uint64_t K = Key(X, Y);
        for (std::size_t S = Hash(K); FSlots[S] != 0; S = (S + 1) & (FSlots.size() - 1))
          if (FEntries[FSlots[S] - 1].first == K) {
            for (std::size_t E = FSlots[S] - 1; E < FEntries.size() && FEntries[E].first == K; ++E)
              VisitEntry(FEntries[E].second);
            break;
          }
      }
  }

 private:
  static constexpr std::int64_t MaxCells = 4096;
  struct TSpan {
    std::int64_t X0, X1, Y0, Y1;
    std::int64_t Cells() const { return (X1 - X0 + 1) * (Y1 - Y0 + 1); }
  };
  std::optional<TSpan> CellsOf(const TDrawnRect& R, double Reach) const {
    const double X0 = std::floor((R.Left - Reach - FX) / FCell), X1 = std::floor((R.Right + Reach - FX) / FCell),
                 Y0 = std::floor((R.Bottom - Reach - FY) / FCell), Y1 = std::floor((R.Top + Reach - FY) / FCell);
    const auto InRange = [](double V) { return std::abs(V) < 1e9; };
    if (!InRange(X0) || !InRange(X1) || !InRange(Y0) || !InRange(Y1)) return std::nullopt;
    return TSpan{static_cast<std::int64_t>(X0), static_cast<std::int64_t>(X1), static_cast<std::int64_t>(Y0),
                 static_cast<std::int64_t>(Y1)};
  }
  static std::uint64_t Key(std::int64_t X, std::int64_t Y) {
    return (static_cast<std::uint64_t>(X) << 32) ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(Y));
  }
  std::size_t Hash(std::uint64_t K) const {
    K ^= K >> 31;
    K *= 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(K >> 20) & (FSlots.size() - 1);
  }

  double FCell, FX, FY;
  std::uint32_t FCount;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> FEntries;
  std::vector<std::uint32_t> FSlots;  // 1 + where a cell's entries begin; 0 for none
  std::vector<std::uint32_t> FWide;
};

// Groups of rectangles, one per symbol, as one list of rectangle indexes
// group after group: a group's members in the order the drawing holds
// them, the groups in the order of their first member.
struct TGroups {
  std::vector<std::uint32_t> Members;
  std::vector<std::uint32_t> Starts;  // where each group begins in Members, and the end
};

// The groups of rectangles: joined where close (within JoiningGap modules
// of the smaller), then each group that lies inside another's bounds (a
// lone dark module with light all round) joined to the first larger one
// that holds it. Both through a cell index, so that many rectangles cost
// little more than their count.
TGroups Cluster(const std::vector<TDrawnRect>& Rects) {
  const auto Count = static_cast<std::uint32_t>(Rects.size());
  std::vector<double> Edges;
  Edges.reserve(Count);
  for (const TDrawnRect& R : Rects) Edges.push_back(EdgeOf(R));
  std::vector<double> Sorted = Edges;
  std::nth_element(Sorted.begin(), Sorted.begin() + static_cast<std::ptrdiff_t>(Sorted.size() / 2), Sorted.end());
  // Twice the usual reach: most rectangles then look into four cells.
  const double Cell = 2 * JoiningGap * Sorted[Sorted.size() / 2];
  Sorted = {};
  TUnionFind Near(Count);
  {
    const TCellIndex Index(Cell, Rects);
    for (std::uint32_t I = 0; I < Count; ++I)
      Index.Visit(Rects[I], JoiningGap * Edges[I], [&](std::uint32_t J) {
        if (J != I && Near.Find(I) != Near.Find(J) &&
            GapBetween(Rects[I], Rects[J]) < JoiningGap * std::min(Edges[I], Edges[J]))
          Near.Join(I, J);
      });
  }
  // The groups so far, numbered by their first rectangle: size and bounds.
  std::vector<std::uint32_t> GroupOf(Count);
  std::vector<std::uint32_t> Size;
  std::vector<TDrawnRect> Box;
  {
    std::vector<std::uint32_t> Number(Count, Count);
    for (std::uint32_t I = 0; I < Count; ++I) {
      std::uint32_t& G = Number[Near.Find(I)];
      if (G == Count) {
        G = static_cast<std::uint32_t>(Size.size());
        Size.push_back(0);
        Box.push_back(Rects[I]);
      }
      GroupOf[I] = G;
      ++Size[G];
      TDrawnRect& B = Box[G];
      B.Left = std::min(B.Left, Rects[I].Left);
      B.Right = std::max(B.Right, Rects[I].Right);
      B.Top = std::max(B.Top, Rects[I].Top);
      B.Bottom = std::min(B.Bottom, Rects[I].Bottom);
    }
  }
  const auto Groups = static_cast<std::uint32_t>(Size.size());
  // The larger first; a group joins the first larger one still standing
  // whose bounds hold its own.
  std::vector<std::uint32_t> Order(Groups), Place(Groups), Final(Groups);
  std::iota(Order.begin(), Order.end(), std::uint32_t{0});
  std::stable_sort(Order.begin(), Order.end(), [&](std::uint32_t A, std::uint32_t B) { return Size[A] > Size[B]; });
  for (std::uint32_t P = 0; P < Groups; ++P) Place[Order[P]] = P;
  std::iota(Final.begin(), Final.end(), std::uint32_t{0});
  {
    const TCellIndex Holders(Cell, Box);
    std::vector<bool> Gone(Groups, false);
    for (std::uint32_t P = 1; P < Groups; ++P) {
      const std::uint32_t Small = Order[P];
      const TDrawnRect& In = Box[Small];
      std::uint32_t Found = Groups;
      Holders.Visit(TDrawnRect{In.Left, In.Top, In.Left, In.Top}, 0, [&](std::uint32_t Large) {
        const TDrawnRect& Around = Box[Large];
        if (Place[Large] >= P || Gone[Large] || (Found != Groups && Place[Large] >= Place[Found]) ||
            In.Left < Around.Left || In.Right > Around.Right || In.Top > Around.Top || In.Bottom < Around.Bottom)
          return;
        Found = Large;
      });
      if (Found == Groups) continue;
      Final[Small] = Found;
      Gone[Small] = true;
    }
  }
  // The final groups, numbered in the order of their first rectangle.
  TGroups Out;
  std::vector<std::uint32_t> Number(Groups, Groups), Filled;
  for (std::uint32_t I = 0; I < Count; ++I) {
    std::uint32_t& N = Number[Final[GroupOf[I]]];
    if (N == Groups) {
      N = static_cast<std::uint32_t>(Out.Starts.size());
      Out.Starts.push_back(0);
    }
    ++Out.Starts[N];
  }
  // Counts to starts, then each rectangle into its group in drawing order.
  std::uint32_t At = 0;
  for (std::uint32_t& Start : Out.Starts) At += std::exchange(Start, At);
  Out.Starts.push_back(At);
  Filled.assign(Out.Starts.begin(), Out.Starts.end() - 1);
  Out.Members.resize(Count);
  for (std::uint32_t I = 0; I < Count; ++I) Out.Members[Filled[Number[Final[GroupOf[I]]]]++] = I;
  return Out;
}

// ISO/IEC 18004, 6.3.3: a finder pattern, 7 x 7 modules from Row, Column of
// a grid Side modules wide: dark but for the ring of light modules two in
// from its edge. A few wrong modules are allowed, as the reader corrects a
// damaged symbol.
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

// The background RemoveBackground removes, taken out of Rects and handed
// back; nothing (Rects as they were) when there is none.
std::optional<TDrawnRect> TakeBackground(std::vector<TDrawnRect>& Rects) {
  if (Rects.size() < 2) return std::nullopt;
  // The largest rectangle; it is the background if it holds every other.
  const auto Area = [](const TDrawnRect& R) { return (R.Right - R.Left) * (R.Top - R.Bottom); };
  const auto Largest = std::max_element(Rects.begin(), Rects.end(),
                                        [&](const TDrawnRect& A, const TDrawnRect& B) { return Area(A) < Area(B); });
  const TDrawnRect Cover = *Largest;
  for (auto It = Rects.begin(); It != Rects.end(); ++It) {
    if (It == Largest) continue;
    if (It->Left < Cover.Left || It->Right > Cover.Right || It->Bottom < Cover.Bottom || It->Top > Cover.Top)
      return std::nullopt;
  }
  Rects.erase(Largest);
  return Cover;
}

// A group is no symbol's shape when it spans fewer modules than the
// smallest symbol both ways, fewer than a finder pattern either way, or
// more than any drawing of one, or when no corner of it holds a finder
// pattern: a column, a frame, a room's fill. Such a group is left out, not
// reported. (A symbol cut short, in a truncated file, keeps a corner.)
constexpr std::int32_t FewestModules = 21;
// Micro QR symbols, M1 to M4: said, not read.
constexpr std::int32_t FewestMicroModules = 11, MostMicroModules = 17;
constexpr std::int32_t FinderModules = 7;
constexpr std::int32_t MostModules = 1000;

// A group's bounds and its smallest edge.
struct TBounds {
  double Left, Right, Top, Bottom, Edge;
};
TBounds BoundsOf(const std::vector<TDrawnRect>& Group) {
  TBounds B{Group[0].Left, Group[0].Right, Group[0].Top, Group[0].Bottom, EdgeOf(Group[0])};
  for (const TDrawnRect& R : Group) {
    B.Left = std::min(B.Left, R.Left);
    B.Right = std::max(B.Right, R.Right);
    B.Top = std::max(B.Top, R.Top);
    B.Bottom = std::min(B.Bottom, R.Bottom);
    B.Edge = std::min(B.Edge, EdgeOf(R));
  }
  return B;
}

// More modules a side than any drawing of a symbol, counted in smallest
// edges (which only a module's rounding can make a little more than its
// modules); also a span too large to measure.
bool TooLarge(const TBounds& B) {
  const double Wide = (B.Right - B.Left) / B.Edge, High = (B.Top - B.Bottom) / B.Edge;
  return !std::isfinite(Wide) || !std::isfinite(High) || std::max(Wide, High) > 1.1 * MostModules;
}

bool Usable(const TDrawnRect& R) {
  return R.Right > R.Left && R.Top > R.Bottom && std::isfinite(R.Right - R.Left) && std::isfinite(R.Top - R.Bottom);
}

// The module of a group: the smallest step between the rectangles' left
// edges or their top edges, or the smallest edge where that is less.
// Modules enlarged to hide the seams between them are wider than a module
// but step by one; a step under half the smallest edge is rounding noise.
// Refined over the span of the left edges, so that rounding does not add up.
double ModuleOf(const std::vector<TDrawnRect>& Group, double Edge) {
  double Step = Edge;
  double Span = 0;
  for (const bool Horizontal : {true, false}) {
    std::vector<double> Edges;
    Edges.reserve(Group.size());
    for (const TDrawnRect& R : Group) Edges.push_back(Horizontal ? R.Left : R.Top);
    std::sort(Edges.begin(), Edges.end());
    for (std::size_t I = 1; I < Edges.size(); ++I)
      if (const double Gap = Edges[I] - Edges[I - 1]; Gap > Edge / 2 && Gap < Step) Step = Gap;
    if (Horizontal) Span = Edges.back() - Edges.front();
  }
  const double Steps = std::round(Span / Step);
  return Steps >= 1 && std::abs(Span / Step - Steps) < 0.5 ? Span / Steps : Step;
}

// The symbol drawn on Drawn, Side x Side modules whose top-left corner is
// at Left, Top, Unit a module, or the reason there is none: each way it may
// be drawn whose finder patterns stand where an upright symbol has them,
// the usual way first; without finder patterns (damaged perhaps) as drawn,
// whose data the reader may still correct.
TExpected<TSquareSymbol> ReadSquare(const std::vector<std::uint8_t>& Drawn, std::int32_t Side, double Unit, double Left,
                                    double Top) {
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
  if (Why.empty()) {
    TExpected<TGridReading> Reading = ReadGrid(Side, Drawn);
    if (Reading) return TSquareSymbol{Unit, Side, Left, Top, 0, false, std::move(*Reading)};
    Why = Reading.Error();
  }
  return Unexpected(Why);
}

// Symbols that stand closer than their quiet zones (touching, or a module
// or two apart) are one group: each is found by its finder patterns, three
// corners of a square of a symbol's size (any turn or mirror image), and
// read apart. Those that read, in the order their squares were found.
std::vector<TSquareSymbol> SymbolsByFinders(const std::vector<std::uint8_t>& Drawn, std::int32_t Columns,
                                            std::int32_t Rows, double Unit, double Left, double Top) {
  std::vector<std::pair<std::int32_t, std::int32_t>> Finders;  // top-left modules, row by row
  for (std::int32_t R = 0; R + 7 <= Rows; ++R)
    for (std::int32_t C = 0; C + 7 <= Columns; ++C)
      if (HasFinder(Drawn, Columns, R, C)) Finders.emplace_back(R, C);
  const auto IsFinder = [&](std::int32_t R, std::int32_t C) {
    return std::binary_search(Finders.begin(), Finders.end(), std::pair(R, C));
  };
  std::vector<TSquareSymbol> Found;
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> Tried;
  for (std::size_t I = 0; I < Finders.size(); ++I)
    for (std::size_t J = I + 1; J < Finders.size() && Finders[J].first == Finders[I].first; ++J) {
      const auto [Row, First] = Finders[I];
      const std::int32_t Side = Finders[J].second - First + 7;
      if (Side < 21 || Side > 177 || (Side - 17) % 4 != 0) continue;
      // The square below the two finder patterns, and the one above.
      for (const std::int32_t Top0 : {Row, Row - (Side - 7)}) {
        if (Top0 < 0 || Top0 + Side > Rows) continue;
        const std::int32_t Other = Top0 == Row ? Top0 + Side - 7 : Top0;
        if (!IsFinder(Other, First) && !IsFinder(Other, First + Side - 7)) continue;
        const auto Key = std::tuple(Top0, First, Side);
        if (std::find(Tried.begin(), Tried.end(), Key) != Tried.end()) continue;
        Tried.push_back(Key);
        std::vector<std::uint8_t> Square(static_cast<std::size_t>(Side * Side));
        for (std::int32_t R = 0; R < Side; ++R)
          std::copy_n(Drawn.begin() + static_cast<std::ptrdiff_t>((Top0 + R) * Columns + First), Side,
                      Square.begin() + static_cast<std::ptrdiff_t>(R * Side));
        TExpected<TSquareSymbol> Symbol = ReadSquare(Square, Side, Unit, Left + First * Unit, Top - Top0 * Unit);
        if (Symbol) Found.push_back(std::move(*Symbol));
      }
    }
  return Found;
}

// The symbol of one group of rectangles, or the reason there is none;
// nothing when the group is no symbol's shape. A group drawn on a background
// the size of a symbol's (Framed) is a symbol's, read or not: a block of
// ours cut short in a damaged file says why it does not read.
std::optional<TExpected<std::vector<TSquareSymbol>>> ReadGroup(const std::vector<TDrawnRect>& Group, bool Framed) {
  const TBounds Bounds = BoundsOf(Group);
  const auto [Left, Right, Top, Bottom, Edge] = Bounds;
  // Cheap first: the span in smallest edges, before anything is sorted.
  if (TooLarge(Bounds)) return std::nullopt;
  const double Wide = (Right - Left) / Edge, High = (Top - Bottom) / Edge;
  const auto Refused = [&](std::int32_t Columns,
                           std::int32_t Rows) -> std::optional<TExpected<std::vector<TSquareSymbol>>> {
    if (!Framed) return std::nullopt;
    return Unexpected("the squares span " + std::to_string(Columns) + " x " + std::to_string(Rows) +
                      " modules: no QR Code");
  };
  if (std::max(Wide, High) < 0.9 * FewestMicroModules || std::min(Wide, High) < 0.9 * FinderModules)
    return Refused(static_cast<std::int32_t>(std::lround(Wide)), static_cast<std::int32_t>(std::lround(High)));
  const double Unit = ModuleOf(Group, Edge);
  // Each rectangle is this much wider than the modules it covers.
  const double Grown = Edge - Unit;
  // The finder patterns sit in three corners: the dark rectangles span the
  // symbol without its quiet zone. Corners within a tenth of a module of
  // the grid are on it: other programs round coordinates to a few decimals.
  const double Across = (Right - Left - Grown) / Unit, Down = (Top - Bottom - Grown) / Unit;
  const double Magnitude = std::max({std::abs(Left), std::abs(Right), std::abs(Top), std::abs(Bottom)}) / Unit;
  const double Tolerance = 0.1 + 1e-9 * Magnitude;
  const auto OnGrid = [&](double Value) { return std::abs(Value - std::round(Value)) < Tolerance; };
  const auto Columns = static_cast<std::int32_t>(std::lround(Across)),
             Rows = static_cast<std::int32_t>(std::lround(Down));
  if (std::max(Columns, Rows) > MostModules) return std::nullopt;
  const bool MicroSize = Columns == Rows && Columns >= FewestMicroModules && Columns <= MostMicroModules &&
                         (Columns - FewestMicroModules) % 2 == 0;
  if ((std::max(Columns, Rows) < FewestModules && !MicroSize) || std::min(Columns, Rows) < FinderModules)
    return Refused(Columns, Rows);
  // Painted a row of each rectangle at a time.
  std::vector<std::uint8_t> Drawn(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows), 0);
  bool OffGrid = !OnGrid(Across) || !OnGrid(Down);
  for (const TDrawnRect& R : Group) {
    const double C0 = (R.Left - Left) / Unit, C1 = (R.Right - Left - Grown) / Unit, R0 = (Top - R.Top) / Unit,
                 R1 = (Top - R.Bottom - Grown) / Unit;
    OffGrid = OffGrid || !OnGrid(C0) || !OnGrid(C1) || !OnGrid(R0) || !OnGrid(R1);
    const auto Clamp = [](double V, std::int32_t Limit) {
      return static_cast<std::size_t>(std::clamp<long>(std::lround(V), 0, Limit));
    };
    const std::size_t First = Clamp(C0, Columns), Last = Clamp(C1, Columns);
    for (std::size_t Row = Clamp(R0, Rows); Row < Clamp(R1, Rows); ++Row) {
      const auto Start = Drawn.begin() + static_cast<std::ptrdiff_t>(Row * static_cast<std::size_t>(Columns));
      std::fill(Start + static_cast<std::ptrdiff_t>(First), Start + static_cast<std::ptrdiff_t>(Last), std::uint8_t{1});
    }
  }
  const auto FinderAt = [&](std::int32_t Row, std::int32_t Column) { return HasFinder(Drawn, Columns, Row, Column); };
  const bool Cornered =
      FinderAt(0, 0) || FinderAt(0, Columns - 7) || FinderAt(Rows - 7, 0) || FinderAt(Rows - 7, Columns - 7);
  if (!Framed && !Cornered) return std::nullopt;
  // A Micro QR symbol: 11 to 17 modules, one finder pattern in a corner.
  if (MicroSize) {
    if (!Cornered) return Refused(Columns, Rows);
    return Unexpected("a Micro QR symbol (M" + std::to_string((Columns - 9) / 2) + ", " + std::to_string(Columns) +
                      " x " + std::to_string(Rows) + " modules), which is not read");
  }
  if (OffGrid) return Unexpected(std::string("a square is off the module grid"));
  if (Columns == Rows && Columns <= 177) {
    TExpected<TSquareSymbol> Symbol = ReadSquare(Drawn, Columns, Unit, Left, Top);
    if (Symbol) return std::vector<TSquareSymbol>{std::move(*Symbol)};
    if (std::vector<TSquareSymbol> Found = SymbolsByFinders(Drawn, Columns, Rows, Unit, Left, Top); !Found.empty())
      return Found;
    return Unexpected(Symbol.Error());
  }
  if (std::vector<TSquareSymbol> Found = SymbolsByFinders(Drawn, Columns, Rows, Unit, Left, Top); !Found.empty())
    return Found;
  return Unexpected("the squares span " + std::to_string(Columns) + " x " + std::to_string(Rows) +
                    " modules: no QR Code");
}

}  // namespace

TSquareRead ReadSquareSymbols(const std::vector<TDrawnRect>& Dark) {
  TSquareRead Result;
  std::vector<TDrawnRect> Rects;
  for (const TDrawnRect& R : Dark)
    if (Usable(R)) Rects.push_back(R);
  if (Rects.empty()) {
    Result.Problems.push_back("no dark squares");
    return Result;
  }
  const TGroups Groups = Cluster(Rects);
  std::vector<TDrawnRect> Group;
  for (std::size_t G = 0; G + 1 < Groups.Starts.size(); ++G) {
    Group.clear();
    for (std::uint32_t At = Groups.Starts[G]; At < Groups.Starts[G + 1]; ++At)
      Group.push_back(Rects[Groups.Members[At]]);
    // A background counts as a symbol's when it is 21 to 1,000 of the
    // group's smallest edges a side (a room's fill under columns is not).
    bool Framed = false;
    if (const std::optional<TDrawnRect> Cover = TakeBackground(Group)) {
      double Edge = EdgeOf(Group[0]);
      for (const TDrawnRect& R : Group) Edge = std::min(Edge, EdgeOf(R));
      const double Side = std::max(Cover->Right - Cover->Left, Cover->Top - Cover->Bottom) / Edge;
      Framed = Side >= FewestModules && Side <= MostModules;
    }
    std::optional<TExpected<std::vector<TSquareSymbol>>> Symbol = ReadGroup(Group, Framed);
    if (!Symbol)
      ++Result.LeftOut;
    else if (*Symbol)
      for (TSquareSymbol& One : **Symbol) Result.Symbols.push_back(std::move(One));
    else
      Result.Problems.push_back(Symbol->Error());
  }
  return Result;
}

std::int32_t DropOversizedGroups(std::vector<TDrawnRect>& Rects) {
  std::erase_if(Rects, [](const TDrawnRect& R) { return !Usable(R); });
  if (Rects.empty()) return 0;
  const TGroups Groups = Cluster(Rects);
  std::vector<bool> Drop(Rects.size(), false);
  std::vector<TDrawnRect> Group;
  std::int32_t Dropped = 0;
  for (std::size_t G = 0; G + 1 < Groups.Starts.size(); ++G) {
    Group.clear();
    for (std::uint32_t At = Groups.Starts[G]; At < Groups.Starts[G + 1]; ++At)
      Group.push_back(Rects[Groups.Members[At]]);
    TakeBackground(Group);
    if (Group.empty() || !TooLarge(BoundsOf(Group))) continue;
    ++Dropped;
    for (std::uint32_t At = Groups.Starts[G]; At < Groups.Starts[G + 1]; ++At) Drop[Groups.Members[At]] = true;
  }
  std::size_t Kept = 0;
  for (std::size_t I = 0; I < Rects.size(); ++I)
    if (!Drop[I]) Rects[Kept++] = Rects[I];
  Rects.resize(Kept);
  return Dropped;
}

bool RemoveBackground(std::vector<TDrawnRect>& Rects) { return TakeBackground(Rects).has_value(); }
