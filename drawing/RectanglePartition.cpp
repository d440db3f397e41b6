#include "drawing/RectanglePartition.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace {

// Points (x, y) run over 0..Columns and 0..Rows; cell (r, c) has corners
// (c, r) and (c + 1, r + 1).
class TRegionGrid {
 public:
  TRegionGrid(std::int32_t Rows, std::int32_t Columns)
      : FRows(Rows),
        FColumns(Columns),
        FLabel(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Columns), -1) {}
  std::int32_t Rows() const { return FRows; }
  std::int32_t Columns() const { return FColumns; }
  // The region of cell (r, c), or -1 (light or outside).
  std::int32_t Label(std::int32_t R, std::int32_t C) const {
    if (R < 0 || C < 0 || R >= FRows || C >= FColumns) return -1;
    return FLabel[Index(R, C)];
  }
  void SetLabel(std::int32_t R, std::int32_t C, std::int32_t L) { FLabel[Index(R, C)] = L; }
  std::size_t Index(std::int32_t R, std::int32_t C) const {
    return static_cast<std::size_t>(R) * static_cast<std::size_t>(FColumns) + static_cast<std::size_t>(C);
  }

 private:
  std::int32_t FRows, FColumns;
  std::vector<std::int32_t> FLabel;
};

struct TPoint {
  std::int32_t X, Y;
  bool operator==(const TPoint&) const = default;
};

// A concave corner of a region: three of the four cells around the point
// belong to it. Its cuts run away from the missing cell.
struct TConcave {
  TPoint At;
  std::int32_t Region;
  std::int32_t Dx, Dy;  // +1 or -1: the horizontal and the vertical direction of its cuts
};

// A chord between two concave corners, from the lesser point to the greater.
struct TChord {
  TPoint From, To;
  bool Horizontal;
};

bool Crosses(const TChord& H, const TChord& V) {
  return V.From.X >= H.From.X && V.From.X <= H.To.X && H.From.Y >= V.From.Y && H.From.Y <= V.To.Y;
}

// Maximum matching by augmenting paths (Kuhn), left to right.
class TMatching {
 public:
  explicit TMatching(const std::vector<std::vector<std::size_t>>& Edges, std::size_t RightCount)
      : FEdges(Edges), FRightMatch(RightCount, None), FLeftMatch(Edges.size(), None) {
    for (std::size_t L = 0; L < FEdges.size(); ++L) {
      FSeen.assign(RightCount, false);
      Augment(L);
    }
  }
  static constexpr std::size_t None = static_cast<std::size_t>(-1);
  std::size_t LeftMatch(std::size_t L) const { return FLeftMatch[L]; }
  std::size_t RightMatch(std::size_t R) const { return FRightMatch[R]; }

 private:
  bool Augment(std::size_t L) {
    for (std::size_t R : FEdges[L]) {
      if (FSeen[R]) continue;
      FSeen[R] = true;
      if (FRightMatch[R] == None || Augment(FRightMatch[R])) {
        FRightMatch[R] = L;
        FLeftMatch[L] = R;
        return true;
      }
    }
    return false;
  }
  const std::vector<std::vector<std::size_t>>& FEdges;
  std::vector<std::size_t> FRightMatch, FLeftMatch;
  std::vector<bool> FSeen;
};

class TPartitioner {
 public:
  TPartitioner(std::int32_t Rows, std::int32_t Columns, const std::function<bool(std::int32_t, std::int32_t)>& IsDark)
      : FGrid(Rows, Columns),
        FHorizontalWall(static_cast<std::size_t>(Rows + 1) * static_cast<std::size_t>(Columns), false),
        FVerticalWall(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Columns + 1), false) {
    LabelRegions(IsDark);
  }

  std::vector<TModuleRectangle> Run() {
    FindConcaveCorners();
    std::vector<TChord> Horizontal, Vertical;
    FindChords(Horizontal, Vertical);
    ChooseChords(Horizontal, Vertical);
    CutFromTheRest();
    return Rectangles();
  }

 private:
  void LabelRegions(const std::function<bool(std::int32_t, std::int32_t)>& IsDark) {
    std::vector<char> Dark(static_cast<std::size_t>(FGrid.Rows()) * static_cast<std::size_t>(FGrid.Columns()));
    for (std::int32_t R = 0; R < FGrid.Rows(); ++R)
      for (std::int32_t C = 0; C < FGrid.Columns(); ++C) Dark[FGrid.Index(R, C)] = IsDark(R, C) ? 1 : 0;
    std::int32_t Next = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> Stack;
    for (std::int32_t R = 0; R < FGrid.Rows(); ++R)
      for (std::int32_t C = 0; C < FGrid.Columns(); ++C) {
        if (!Dark[FGrid.Index(R, C)] || FGrid.Label(R, C) >= 0) continue;
        FGrid.SetLabel(R, C, Next);
        Stack.push_back({R, C});
        while (!Stack.empty()) {
          const auto [Y, X] = Stack.back();
          Stack.pop_back();
          const std::int32_t Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
          for (const auto& S : Steps) {
            const std::int32_t NY = Y + S[0], NX = X + S[1];
            if (NY < 0 || NX < 0 || NY >= FGrid.Rows() || NX >= FGrid.Columns()) continue;
            if (!Dark[FGrid.Index(NY, NX)] || FGrid.Label(NY, NX) >= 0) continue;
            FGrid.SetLabel(NY, NX, Next);
            Stack.push_back({NY, NX});
          }
        }
        ++Next;
      }
  }

  // The cells around point (x, y): top-left, top-right, bottom-left, bottom-right.
  std::int32_t Around(TPoint P, int Quadrant) const {
    const std::int32_t R = P.Y - (Quadrant < 2 ? 1 : 0), C = P.X - (Quadrant % 2 == 0 ? 1 : 0);
    return FGrid.Label(R, C);
  }

  void FindConcaveCorners() {
    for (std::int32_t Y = 1; Y < FGrid.Rows(); ++Y)
      for (std::int32_t X = 1; X < FGrid.Columns(); ++X) {
        const TPoint P{X, Y};
        for (int Missing = 0; Missing < 4; ++Missing) {
          const std::int32_t Region = Around(P, (Missing + 1) % 4);
          if (Region < 0 || Around(P, Missing) == Region) continue;
          bool Others = true;
          for (int Q = 0; Q < 4; ++Q)
            if (Q != Missing && Around(P, Q) != Region) Others = false;
          if (!Others) continue;
          // Away from the missing cell: right if it is on the left, down if above.
          FConcave.push_back({P, Region, Missing % 2 == 0 ? 1 : -1, Missing < 2 ? 1 : -1});
          break;
        }
      }
    for (std::size_t I = 0; I < FConcave.size(); ++I) FAt[Key(FConcave[I].At)] = I;
  }

  std::size_t Key(TPoint P) const {
    return static_cast<std::size_t>(P.Y) * static_cast<std::size_t>(FGrid.Columns() + 1) +
           static_cast<std::size_t>(P.X);
  }

  // Whether the unit segment from P one step along (Dx, Dy) runs inside Region.
  bool Inside(TPoint P, std::int32_t Dx, std::int32_t Dy, std::int32_t Region) const {
    if (Dy == 0) {
      const std::int32_t C = Dx > 0 ? P.X : P.X - 1;
      return FGrid.Label(P.Y - 1, C) == Region && FGrid.Label(P.Y, C) == Region;
    }
    const std::int32_t R = Dy > 0 ? P.Y : P.Y - 1;
    return FGrid.Label(R, P.X - 1) == Region && FGrid.Label(R, P.X) == Region;
  }

  void FindChords(std::vector<TChord>& Horizontal, std::vector<TChord>& Vertical) const {
    for (const TConcave& V : FConcave) {
      for (int Axis = 0; Axis < 2; ++Axis) {
        const std::int32_t Dx = Axis == 0 ? V.Dx : 0, Dy = Axis == 0 ? 0 : V.Dy;
        // Each chord once: from its lesser end.
        if (Dx < 0 || Dy < 0) continue;
        TPoint P = V.At;
        while (Inside(P, Dx, Dy, V.Region)) P = {P.X + Dx, P.Y + Dy};
        const auto End = FAt.find(Key(P));
        if (P == V.At || End == FAt.end()) continue;
        const TConcave& W = FConcave[End->second];
        // The other end must cut back along the same line.
        if ((Axis == 0 && W.Dx != -1) || (Axis == 1 && W.Dy != -1) || W.Region != V.Region) continue;
        (Axis == 0 ? Horizontal : Vertical).push_back({V.At, P, Axis == 0});
      }
    }
  }

  void ChooseChords(const std::vector<TChord>& Horizontal, const std::vector<TChord>& Vertical) {
    std::vector<std::vector<std::size_t>> Edges(Horizontal.size());
    for (std::size_t H = 0; H < Horizontal.size(); ++H)
      for (std::size_t V = 0; V < Vertical.size(); ++V)
        if (Crosses(Horizontal[H], Vertical[V])) Edges[H].push_back(V);
    const TMatching Matching(Edges, Vertical.size());
    // Kőnig: from the unmatched horizontal chords, alternate along unmatched
    // then matched edges. The cover is the unreached horizontal chords and
    // the reached vertical ones; the chords outside it cross none another.
    std::vector<bool> ReachedH(Horizontal.size(), false), ReachedV(Vertical.size(), false);
    std::vector<std::size_t> Queue;
    for (std::size_t H = 0; H < Horizontal.size(); ++H)
      if (Matching.LeftMatch(H) == TMatching::None) {
        ReachedH[H] = true;
        Queue.push_back(H);
      }
    while (!Queue.empty()) {
      const std::size_t H = Queue.back();
      Queue.pop_back();
      for (std::size_t V : Edges[H]) {
        if (ReachedV[V]) continue;
        ReachedV[V] = true;
        const std::size_t Next = Matching.RightMatch(V);
        if (Next != TMatching::None && !ReachedH[Next]) {
          ReachedH[Next] = true;
          Queue.push_back(Next);
        }
      }
    }
    for (std::size_t H = 0; H < Horizontal.size(); ++H)
      if (ReachedH[H]) Cut(Horizontal[H]);
    for (std::size_t V = 0; V < Vertical.size(); ++V)
      if (!ReachedV[V]) Cut(Vertical[V]);
  }

  void Cut(const TChord& Chord) {
    const std::int32_t Dx = Chord.Horizontal ? 1 : 0, Dy = Chord.Horizontal ? 0 : 1;
    for (TPoint P = Chord.From; !(P == Chord.To); P = {P.X + Dx, P.Y + Dy}) Wall(P, Dx, Dy) = true;
    FCutFrom[Key(Chord.From)] = true;
    FCutFrom[Key(Chord.To)] = true;
  }

  // The wall on the unit segment from P one step along (+1, 0) or (0, +1).
  std::vector<bool>::reference Wall(TPoint P, std::int32_t Dx, std::int32_t) {
    if (Dx != 0)
      return FHorizontalWall[static_cast<std::size_t>(P.Y) * static_cast<std::size_t>(FGrid.Columns()) +
                             static_cast<std::size_t>(P.X)];
    return FVerticalWall[static_cast<std::size_t>(P.Y) * static_cast<std::size_t>(FGrid.Columns() + 1) +
                         static_cast<std::size_t>(P.X)];
  }

  // Every concave corner not yet at the end of a cut gets one, horizontally,
  // up to the region's edge or the first cut it meets.
  void CutFromTheRest() {
    for (const TConcave& V : FConcave) {
      if (FCutFrom.count(Key(V.At))) continue;
      TPoint P = V.At;
      while (Inside(P, V.Dx, 0, V.Region)) {
        const TPoint Next{P.X + V.Dx, P.Y};
        std::vector<bool>::reference Segment = Wall(V.Dx > 0 ? P : Next, 1, 0);
        if (Segment) break;  // an earlier cut runs on along this line
        Segment = true;
        P = Next;
        if (CrossingWall(P)) break;
      }
    }
  }

  // Whether a vertical wall meets point P.
  bool CrossingWall(TPoint P) {
    return (P.Y < FGrid.Rows() && Wall(P, 0, 1)) || (P.Y > 0 && Wall({P.X, P.Y - 1}, 0, 1));
  }

  // The cells split by the walls: each piece is a rectangle.
  std::vector<TModuleRectangle> Rectangles() {
    std::vector<TModuleRectangle> Out;
    std::vector<bool> Taken(static_cast<std::size_t>(FGrid.Rows()) * static_cast<std::size_t>(FGrid.Columns()), false);
    for (std::int32_t C = 0; C < FGrid.Columns(); ++C)
      for (std::int32_t R = 0; R < FGrid.Rows(); ++R) {
        const std::int32_t Region = FGrid.Label(R, C);
        if (Region < 0 || Taken[FGrid.Index(R, C)]) continue;
        // Down to the first wall or region edge, then right while the whole
        // column strip belongs and no wall crosses it.
        std::int32_t Height = 1;
        while (R + Height < FGrid.Rows() && FGrid.Label(R + Height, C) == Region && !Wall({C, R + Height}, 1, 0))
          ++Height;
        std::int32_t Width = 1;
        for (;;) {
          const std::int32_t X = C + Width;
          bool Open = X < FGrid.Columns();
          for (std::int32_t Y = R; Open && Y < R + Height; ++Y)
            Open = FGrid.Label(Y, X) == Region && !Taken[FGrid.Index(Y, X)] && !Wall({X, Y}, 0, 1) &&
                   (Y == R || !Wall({X, Y}, 1, 0));
          if (!Open) break;
          ++Width;
        }
        for (std::int32_t Y = R; Y < R + Height; ++Y)
          for (std::int32_t X = C; X < C + Width; ++X) Taken[FGrid.Index(Y, X)] = true;
        Out.push_back({R, C, Height, Width});
      }
    return Out;
  }

  TRegionGrid FGrid;
  std::vector<TConcave> FConcave;
  std::unordered_map<std::size_t, std::size_t> FAt;
  std::unordered_map<std::size_t, bool> FCutFrom;
  std::vector<bool> FHorizontalWall, FVerticalWall;
};

}  // namespace

std::vector<TModuleRectangle> PartitionIntoRectangles(std::int32_t Rows, std::int32_t Columns,
                                                      const std::function<bool(std::int32_t, std::int32_t)>& IsDark) {
  return TPartitioner(Rows, Columns, IsDark).Run();
}
