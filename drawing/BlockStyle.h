#pragma once
// How a QR block is drawn: with or without the white background square, and
// one square per dark module, the dark modules merged into rectangles, or
// one hatch over all of them.
// The default is the block as it always was: background, one per module.

#include <cstdint>

enum class TBlockGeometry : std::uint8_t {
  Modules,     // one SOLID per dark module
  Rectangles,  // the fewest rectangles that cover exactly the dark modules
  Hatch,       // one solid-filled HATCH bounded by the outlines of the dark modules
};

struct TBlockStyle {
  // Without it the paper is the quiet zone: monochrome plotting turns a white
  // SOLID black, and the symbol would not scan.
  bool Background = true;
  TBlockGeometry Geometry = TBlockGeometry::Modules;
  bool operator==(const TBlockStyle&) const = default;
};
