#pragma once
// The eight data masks as bit lines, computed once for the process. A mask
// repeats every 6 columns and every 12 rows (and the other way round), so
// twelve lines per mask and direction describe it whole.

#include <cstdint>

#include "qrcode/BitLine.h"

constexpr std::int32_t MaskPeriod = 12;

// MaskRows(Mask)[Y % MaskPeriod]: bit x is set where mask Mask (0..7)
// inverts the module at column x, row Y.
const TBitLine* MaskRows(std::int32_t Mask);
// MaskColumns(Mask)[X % MaskPeriod]: bit y is set where mask Mask (0..7)
// inverts the module at column X, row y.
const TBitLine* MaskColumns(std::int32_t Mask);
