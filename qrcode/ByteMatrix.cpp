#include "qrcode/ByteMatrix.h"

#include <cstring>
#include <algorithm>

TByteMatrix::TByteMatrix(std::int32_t Width, std::int32_t Height) : FWidth(Width), FHeight(Height) {
  if (Width > MaxMatrixSide || Height > MaxMatrixSide) throw EQRMatrixTooLarge();
  FBytes.assign(static_cast<std::size_t>(std::max(Height, 0)), TByteArray(static_cast<std::size_t>(std::max(Width, 0)), 0));
}

void TByteMatrix::Clear(std::uint8_t Value) {
  for (TByteArray& Row : FBytes) std::memset(Row.data(), Value, Row.size());
}

void TByteMatrix::Assign(const TByteMatrix& Source) {
  FBytes = Source.FBytes;
  FWidth = Source.FWidth;
  FHeight = Source.FHeight;
}

std::string TByteMatrix::Hash() const {
  std::string Result;
  Result.reserve(FBytes.size());
  for (const TByteArray& Row : FBytes) {
    long Sum = 0;
    for (std::uint8_t B : Row) Sum += B;
    Result.push_back(static_cast<char>('A' + Sum % 26));
  }
  return Result;
}
