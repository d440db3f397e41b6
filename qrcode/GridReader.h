#pragma once
// Reads a clean module grid back to its data: no image processing, the grid
// is exact. From ISO/IEC 18004: the version from the size, the format
// information (BCH 15,5, either copy, up to 3 bit errors), the version
// information from version 7 (BCH 18,6), the mask removed, the data area
// walked in its two-column zigzag, the blocks de-interleaved and corrected
// with their Reed-Solomon codewords (up to half of them per block), and the
// segments parsed: numeric, alphanumeric, byte, kanji and ECI.
//
// The mode table, the mask conditions, the field with its generator
// polynomials and the symbol geometry are the writer's own (ModeTable.h,
// MaskCondition.h, QRField.h, SymbolGeometry.h). The layout is not: the function patterns
// and the order of the data modules are derived here again on purpose, so
// that a fault in the writer's placement shows as a grid that does not read.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qrcode/ErrorCorrection.h"
#include "qrcode/Expected.h"
#include "qrcode/QRTypes.h"

struct TReadSegment {
  TMode Mode;
  std::int32_t Count = 0;  // characters as the count field says; for ECI the designator
  std::string Bytes;       // digits, characters, bytes, or Shift JIS for kanji
};

struct TGridReading {
  std::int32_t Version = 0;
  TErrorCorrectionOrdinal Level = ecoL;
  std::int32_t Mask = 0;
  std::int32_t CorrectedCodewords = 0;
  std::vector<TReadSegment> Segments;
  std::string Bytes;  // the bytes of every data segment, in order
};

// Size x Size modules without the quiet zone, IsDark(Row, Column). The
// reason instead of a reading when the grid is no symbol or holds more
// errors than its level corrects.
TExpected<TGridReading> ReadGrid(std::int32_t Size,
                                 const std::function<bool(std::int32_t Row, std::int32_t Column)>& IsDark);
// The same for Size * Size modules row by row, 0 light and anything else dark.
TExpected<TGridReading> ReadGrid(std::int32_t Size, std::span<const std::uint8_t> Modules);

// Corrects Block (data codewords, then EcCount error-correction codewords,
// the first the highest power) in place. The number of codewords corrected,
// or nothing when there are more errors than EcCount / 2.
std::optional<std::int32_t> CorrectReedSolomon(std::vector<std::uint8_t>& Block, std::int32_t EcCount);
