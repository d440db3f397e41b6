#pragma once
// Small helpers shared by the QR library tests.

#include <string>
#include <vector>

#include "qrcode/BitArray.h"
#include "qrcode/ByteMatrix.h"

// A matrix from rows of '0'/'1' (' ' for an empty cell).
inline TByteMatrix MatrixFrom(const std::vector<std::string>& Rows) {
  TByteMatrix Matrix(static_cast<int>(Rows.empty() ? 0 : Rows[0].size()), static_cast<int>(Rows.size()));
  for (std::size_t Y = 0; Y < Rows.size(); ++Y)
    for (std::size_t X = 0; X < Rows[Y].size(); ++X)
      Matrix.SetInteger(static_cast<int>(X), static_cast<int>(Y), Rows[Y][X] == ' ' ? -1 : Rows[Y][X] - '0');
  return Matrix;
}

// The bits of an array as '0'/'1' text.
inline std::string BitString(const TBitArray& Bits) {
  std::string Out;
  for (int I = 0; I < Bits.GetSize(); ++I) Out.push_back(Bits.Get(I) ? '1' : '0');
  return Out;
}

// The bytes of an array, most significant bit first.
inline std::vector<int> BytesOf(const TBitArray& Bits) {
  TByteArray Bytes(static_cast<std::size_t>(Bits.GetSizeInBytes()));
  Bits.ToBytes(0, Bytes, 0, Bits.GetSizeInBytes());
  return std::vector<int>(Bytes.begin(), Bytes.end());
}
