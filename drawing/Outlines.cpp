#include "drawing/Outlines.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A boundary edge of one module, as drawn (y upward), the module on its left.
struct TEdge {
  std::int32_t X, Y;    // start
  std::int32_t DX, DY;  // unit direction
};

std::int64_t Key(std::int32_t X, std::int32_t Y) {
  return (static_cast<std::int64_t>(X) << 32) ^ static_cast<std::uint32_t>(Y);
}

}  // namespace

std::vector<TOutline> DarkOutlines(std::int32_t Rows, std::int32_t Columns,
                                   const std::function<bool(std::int32_t Row, std::int32_t Column)>& IsDark) {
  const auto Dark = [&](std::int32_t R, std::int32_t C) {
    return R >= 0 && C >= 0 && R < Rows && C < Columns && IsDark(R, C);
  };
  std::vector<TEdge> Edges;
  for (std::int32_t C = 0; C < Columns; ++C) {
    for (std::int32_t R = 0; R < Rows; ++R) {
      if (!Dark(R, C)) continue;
      const std::int32_t Top = -R, Bottom = -R - 1;
      if (!Dark(R + 1, C)) Edges.push_back({C, Bottom, 1, 0});
      if (!Dark(R, C + 1)) Edges.push_back({C + 1, Bottom, 0, 1});
      if (!Dark(R - 1, C)) Edges.push_back({C + 1, Top, -1, 0});
      if (!Dark(R, C - 1)) Edges.push_back({C, Top, 0, -1});
    }
  }
  // At most two edges leave a corner: two when dark modules touch there
  // only at the corner.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> Leaving;
  Leaving.reserve(Edges.size());
  for (std::size_t I = 0; I < Edges.size(); ++I) Leaving[Key(Edges[I].X, Edges[I].Y)].push_back(I);

  std::vector<bool> Used(Edges.size(), false);
  std::vector<TOutline> Outlines;
  for (std::size_t First = 0; First < Edges.size(); ++First) {
    if (Used[First]) continue;
    TOutline Loop;
    std::int64_t TwiceArea = 0;
    std::size_t Current = First;
    do {
      Used[Current] = true;
      const TEdge& E = Edges[Current];
      const std::int32_t EndX = E.X + E.DX, EndY = E.Y + E.DY;
      TwiceArea += static_cast<std::int64_t>(E.X) * EndY - static_cast<std::int64_t>(EndX) * E.Y;
      // Of two ways on, the left turn: it keeps to the same module, so that
      // modules touching at a corner stay apart.
      std::size_t Next = Edges.size();
      for (const std::size_t Candidate : Leaving[Key(EndX, EndY)]) {
        if (Used[Candidate] && Candidate != First) continue;
        const TEdge& N = Edges[Candidate];
        const bool LeftTurn = N.DX == -E.DY && N.DY == E.DX;
        if (Next == Edges.size() || LeftTurn) Next = Candidate;
      }
      // A corner only where the direction changes.
      if (Next < Edges.size() && (Edges[Next].DX != E.DX || Edges[Next].DY != E.DY))
        Loop.Corners.push_back({EndX, -EndY});
      Current = Next;
    } while (Current != First && Current < Edges.size());
    Loop.Hole = TwiceArea < 0;
    Outlines.push_back(std::move(Loop));
  }
  return Outlines;
}

std::vector<std::vector<bool>> FilledModules(const std::vector<TOutline>& Outlines, std::int32_t Rows,
                                             std::int32_t Columns) {
  const auto RowCount = static_cast<std::size_t>(std::max(Rows, 0)),
             ColumnCount = static_cast<std::size_t>(std::max(Columns, 0));
  // Each vertical edge at column X flips the modules left of X on the rows
  // it spans; the flips are kept as differences along each row.
  std::vector<std::vector<bool>> Flips(RowCount, std::vector<bool>(ColumnCount + 1, false));
  for (const TOutline& Loop : Outlines)
    for (std::size_t I = 0; I < Loop.Corners.size(); ++I) {
      const TOutlineCorner A = Loop.Corners[I], B = Loop.Corners[(I + 1) % Loop.Corners.size()];
      if (A.Column != B.Column) continue;
      const std::size_t X = static_cast<std::size_t>(std::clamp(A.Column, 0, Columns));
      for (std::int32_t R = std::max(std::min(A.Row, B.Row), 0); R < std::min(std::max(A.Row, B.Row), Rows); ++R) {
        const auto Row = static_cast<std::size_t>(R);
        Flips[Row][0] = !Flips[Row][0];
        Flips[Row][X] = !Flips[Row][X];
      }
    }
  std::vector<std::vector<bool>> Filled(RowCount, std::vector<bool>(ColumnCount, false));
  for (std::size_t R = 0; R < RowCount; ++R) {
    bool Inside = false;
    for (std::size_t C = 0; C < ColumnCount; ++C) {
      Inside = Inside != Flips[R][C];
      Filled[R][C] = Inside;
    }
  }
  return Filled;
}

std::vector<TOutline> SymbolOutlines(const TQRCodeSymbol& Symbol) {
  return DarkOutlines(Symbol.Rows(), Symbol.Columns(),
                      [&](std::int32_t Row, std::int32_t Column) { return Symbol.IsBlack(Row, Column); });
}
