/*
 * Creates, fills, copies and digests the module grid, whose cells lie in one two-dimensional byte
 * array.
 */
#include "qrcode/ByteMatrix.h"

#include <cstring>
#include <algorithm>

TByteMatrix::TByteMatrix(std::int32_t Width, std::int32_t Height) : FWidth(Width), FHeight(Height) {
  if (Width > MaxMatrixSide || Height > MaxMatrixSide) throw EQRMatrixTooLarge();
  // A negative side counts as 0 here, before the cast to an unsigned size could make it huge.
  FBytes = T2DByteArray(static_cast<std::size_t>(std::max(Height, 0)), static_cast<std::size_t>(std::max(Width, 0)), 0);
}

void TByteMatrix::Clear(std::uint8_t Value) {
  const auto Cells = FBytes.Cells();
  std::memset(Cells.data(), Value, Cells.size());
}

void TByteMatrix::Assign(const TByteMatrix& Source) {
  FBytes = Source.FBytes;
  FWidth = Source.FWidth;
  FHeight = Source.FHeight;
}

std::string TByteMatrix::Hash() const {
  std::string Result;
  Result.reserve(FBytes.size());
  for (const auto Row : FBytes) {
    long Sum = 0;
    for (std::uint8_t B : Row) Sum += B;
    // A row with 30 dark cells and the rest light sums to 30; 30 % 26 is 4, which gives 'E'.
    Result.push_back(static_cast<char>('A' + Sum % 26));
  }
  return Result;
}
