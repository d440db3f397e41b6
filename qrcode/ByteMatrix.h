#pragma once
// The grid of module cells a symbol is laid out on. X is the column, Y the
// row; storage is row first. Cells: 255 stored (read as -1) empty, 0 light,
// 1 dark. No operation checks coordinates: callers keep 0 <= X < Width and
// 0 <= Y < Height.

#include <cstdint>
#include <string>

#include "qrcode/QRTypes.h"

// The three meanings of a cell as Get returns them.
constexpr std::int32_t CellEmpty = -1;
constexpr std::int32_t CellLight = 0;
constexpr std::int32_t CellDark = 1;
// The stored byte of an empty cell.
constexpr std::uint8_t EmptyByte = 255;
// Largest side: the dimension of a version 40 symbol.
constexpr std::int32_t MaxMatrixSide = 177;

class TByteMatrix {
 public:
  // Every cell light (0), not empty. Raises EQRMatrixTooLarge when Width or
  // Height is above 177.
  TByteMatrix(std::int32_t Width, std::int32_t Height);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  std::int32_t Get(std::int32_t X, std::int32_t Y) const {
    const std::uint8_t B = FBytes[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)];
    return B == EmptyByte ? CellEmpty : B;
  }
  void SetBoolean(std::int32_t X, std::int32_t Y, bool Value) {
    FBytes[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)] = Value ? 1 : 0;
  }
  // Stores the low 8 bits, so -1 stores an empty cell.
  void SetInteger(std::int32_t X, std::int32_t Y, std::int32_t Value) {
    FBytes[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)] = static_cast<std::uint8_t>(Value & 0xFF);
  }
  // Row Y's cells for writing, Width bytes.
  std::uint8_t* Row(std::int32_t Y) { return FBytes[static_cast<std::size_t>(Y)].data(); }
  const std::uint8_t* Row(std::int32_t Y) const { return FBytes[static_cast<std::size_t>(Y)].data(); }
  // The live rows themselves, read as [Y][X]; not a copy.
  const T2DByteArray& GetArray() const { return FBytes; }
  void Clear(std::uint8_t Value);
  // Becomes a copy of Source, size included.
  void Assign(const TByteMatrix& Source);
  // One capital letter per row: the row's sum (empty counted as 255) mod 26.
  std::string Hash() const;

 private:
  T2DByteArray FBytes;
  std::int32_t FWidth;
  std::int32_t FHeight;
};
