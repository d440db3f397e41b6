#pragma once
// Lays out a complete QR symbol: function patterns, format and version
// information, and the masked data bits in the zig-zag order of
// ISO/IEC 18004.

#include <cstdint>

#include "qrcode/BitArray.h"
#include "qrcode/ByteMatrix.h"
#include "qrcode/ErrorCorrection.h"

// Format information positions, first copy, bit 0 first, as (x, y).
extern const std::int32_t FormatInfoCoordinates[15][2];

class TMatrixUtil {
 public:
  TMatrixUtil() = default;

  // Overwrites every cell of Matrix (side 17 + 4 * Version, Version 1..40)
  // with the symbol for DataBits at ECLevel with MaskPattern. A mask outside
  // 0..7 writes no format information (-1 leaves the data unmasked, any other
  // value inverts every data module). Raises nothing: inconsistencies set
  // MatrixUtilError, which stays set.
  void BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                   std::int32_t MaskPattern, TByteMatrix& Matrix);
  bool MatrixUtilError() const { return FMatrixUtilError; }

  // The two halves of BuildMatrix. The first clears Matrix and places the
  // function patterns, the format information for MaskPattern and the
  // version information, leaving exactly the data cells empty; the second
  // walks the empty cells and fills them with the masked data bits.
  void PlaceFixedPatterns(const TErrorCorrectionLevel& ECLevel, std::int32_t Version, std::int32_t MaskPattern,
                          TByteMatrix& Matrix);
  void PlaceDataBits(const TBitArray& DataBits, std::int32_t MaskPattern, TByteMatrix& Matrix);

  // Whether data mask MaskPattern inverts the module at column X, row Y
  // (true everywhere for a mask outside 0..7).
  static bool MaskCondition(std::int32_t MaskPattern, std::int32_t X, std::int32_t Y);
  // Number of significant bits of Value taken as unsigned.
  static std::int32_t BitLength(std::uint32_t Value);
  // Remainder of Value * x^(BitLength(Poly) - 1) divided by Poly over GF(2).
  static std::int32_t BchRemainder(std::uint32_t Value, std::uint32_t Poly);
  // The 15-bit format word and the 18-bit version word (0 when the mask is
  // outside 0..7 or the version outside 7..40 respectively).
  static std::int32_t FormatWord(const TErrorCorrectionLevel& ECLevel, std::int32_t MaskPattern);
  static std::int32_t VersionWord(std::int32_t Version);

 private:
  void PlaceFunctionPatterns(std::int32_t Version, TByteMatrix& Matrix);
  void PlacePattern(const char* const* Rows, std::int32_t Width, std::int32_t Height, std::int32_t X, std::int32_t Y,
                    TByteMatrix& Matrix);
  void PlaceFinderPattern(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix);
  void PlaceHorizontalSeparator(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix);
  void PlaceVerticalSeparator(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix);
  void PlaceDarkModule(TByteMatrix& Matrix);
  void PlaceAlignmentPatterns(std::int32_t Version, TByteMatrix& Matrix);
  void PlaceAlignmentPattern(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix);
  void PlaceTimingPatterns(TByteMatrix& Matrix);
  void ComposeFormatInfo(const TErrorCorrectionLevel& ECLevel, std::int32_t MaskPattern, TBitArray& Bits);
  void PlaceFormatInfo(const TBitArray& Bits, TByteMatrix& Matrix);
  void ComposeVersionInfo(std::int32_t Version, TBitArray& Bits);
  void PlaceVersionInfo(const TBitArray& Bits, TByteMatrix& Matrix);

  bool FMatrixUtilError = false;
};
