#pragma once
// The boundaries of the dark regions of a module grid: for every region of
// dark modules joined by their sides, its outer boundary and the boundary of
// each hole in it, as closed rectilinear loops with a vertex only where the
// boundary turns. Modules that touch only at a corner are separate regions.
//
// Corners are grid-line numbers: Column from the left, Row from the top (a
// module's top-left corner is its own Row, Column). As drawn (x = Column,
// y = -Row, y upward), an outer boundary runs counter-clockwise and a hole's
// clockwise, so the dark modules are on the left of every edge. Filled by
// the even-odd rule, the loops cover exactly the dark modules.

#include <cstdint>
#include <functional>
#include <vector>

#include "qrcode/QRCodeSymbol.h"

struct TOutlineCorner {
  std::int32_t Column, Row;
  bool operator==(const TOutlineCorner&) const = default;
};

struct TOutline {
  std::vector<TOutlineCorner> Corners;  // each once; the loop closes from the last back to the first
  bool Hole = false;
};

// The modules the loops cover, filled by the even-odd rule: Filled[Row]
// [Column] for a grid of Rows x Columns (corners outside it are left out).
std::vector<std::vector<bool>> FilledModules(const std::vector<TOutline>& Outlines, std::int32_t Rows,
                                             std::int32_t Columns);

// The loops of the grid of Rows x Columns modules, IsDark(Row, Column),
// in the order of their first edge (column by column, row by row).
std::vector<TOutline> DarkOutlines(std::int32_t Rows, std::int32_t Columns,
                                   const std::function<bool(std::int32_t Row, std::int32_t Column)>& IsDark);

// The outlines of the symbol's dark modules (quiet zone included).
std::vector<TOutline> SymbolOutlines(const TQRCodeSymbol& Symbol);
