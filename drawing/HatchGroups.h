#pragma once
// One solid-filled HATCH entity for a QR symbol, as a list of DXF groups:
// the one list both the DXF file and the block script are written from, so
// that they carry the same loops. Coordinates are block units, one per
// module, the base point at the top-left corner of the quiet zone, y
// downward negative (as the module squares).
//
// The entity: layer "0", the colour groups given, pattern SOLID (solid
// fill), not associative, one polyline boundary path per outline (flag 2,
// and 1 for an outer boundary; closed, no bulges, its corners, no source
// objects), hatch style 0 (odd parity: holes stay empty), predefined
// pattern, no seed points.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "drawing/Outlines.h"

// An AutoLISP expression written as it stands (a script's colour variable);
// the DXF writer has none.
struct TLispExpression {
  std::string Text;
  bool operator==(const TLispExpression&) const = default;
};

struct THatchGroup {
  std::int32_t Code;
  // A point is its coordinates, written as the groups Code, Code + 10 (and
  // Code + 20) in a DXF file, as one list (Code x y [z]) in a script.
  std::variant<std::int32_t, double, std::string, std::vector<double>, TLispExpression> Value;
  bool operator==(const THatchGroup&) const = default;
};

// The groups from (0 . "HATCH") on, ColourGroups after the layer.
std::vector<THatchGroup> HatchGroups(const std::vector<TOutline>& Outlines,
                                     const std::vector<THatchGroup>& ColourGroups);
