#pragma once
// The dark modules of a symbol as few axis-aligned rectangles as possible:
// a minimum partition of each region of edge-connected dark modules. The
// rectangles cover every dark module exactly once and nothing else; every
// edge lies on the module grid.
//
// The minimum is found as for any rectilinear region with holes: draw the
// largest set of non-crossing chords between two concave corners (the
// complement of a minimum vertex cover in the bipartite graph of crossing
// horizontal and vertical chords, by Kőnig's theorem), then cut once from
// every concave corner still uncut. A region with R concave corners, H holes
// and L such chords becomes R - L - H + 1 rectangles.

#include <cstdint>
#include <functional>
#include <vector>

struct TModuleRectangle {
  std::int32_t Row, Column;    // top-left module
  std::int32_t Rows, Columns;  // at least 1 each
  bool operator==(const TModuleRectangle&) const = default;
};

// IsDark(Row, Column) for 0 <= Row < Rows, 0 <= Column < Columns. The
// rectangles come sorted by column, then row, of their top-left module.
std::vector<TModuleRectangle> PartitionIntoRectangles(
    std::int32_t Rows, std::int32_t Columns, const std::function<bool(std::int32_t Row, std::int32_t Column)>& IsDark);
