#pragma once
// The eight data masks, for the writer (the mask tables, the placement of
// the data bits) and the reader alike.

#include <cstdint>

// ISO/IEC 18004, table 10: data mask pattern generation conditions. True
// where mask Mask (0..7) inverts the module in row I, column J; any other
// Mask inverts every module.
constexpr bool MaskInverts(std::int32_t Mask, std::int32_t I, std::int32_t J) {
  switch (Mask) {
    case 0: return (I + J) % 2 == 0;
    case 1: return I % 2 == 0;
    case 2: return J % 3 == 0;
    case 3: return (I + J) % 3 == 0;
    case 4: return (I / 2 + J / 3) % 2 == 0;
    case 5: return (I * J) % 2 + (I * J) % 3 == 0;
    case 6: return ((I * J) % 2 + (I * J) % 3) % 2 == 0;
    case 7: return ((I * J) % 3 + (I + J) % 2) % 2 == 0;
    default: return true;
  }
}
