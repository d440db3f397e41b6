#pragma once
// Types shared by every unit of the QR library.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using TByteArray = std::vector<std::uint8_t>;
using TIntegerArray = std::vector<std::int32_t>;
// Booleans one byte each (0 false, 1 true), as the platform's Boolean.
using T2DBooleanArray = std::vector<std::vector<std::uint8_t>>;

// Rows of bytes, all of one length, held in one block so that a symbol's
// matrix costs one allocation. Row Y is a view of Columns() bytes.
class T2DByteArray {
 public:
  T2DByteArray() = default;
  T2DByteArray(std::size_t Rows, std::size_t Columns, std::uint8_t Value)
      : FRows(Rows), FColumns(Columns), FCells(Rows * Columns, Value) {}

  std::size_t size() const { return FRows; }
  std::size_t Columns() const { return FColumns; }
  std::span<std::uint8_t> operator[](std::size_t Y) { return {FCells.data() + Y * FColumns, FColumns}; }
  std::span<const std::uint8_t> operator[](std::size_t Y) const { return {FCells.data() + Y * FColumns, FColumns}; }
  // Every cell, row after row.
  std::span<std::uint8_t> Cells() { return FCells; }
  std::span<const std::uint8_t> Cells() const { return FCells; }
  bool operator==(const T2DByteArray&) const = default;

  // Iterates the rows as views.
  class TRowIterator {
   public:
    TRowIterator(const T2DByteArray* Array, std::size_t Y) : FArray(Array), FY(Y) {}
    std::span<const std::uint8_t> operator*() const { return (*FArray)[FY]; }
    TRowIterator& operator++() {
      ++FY;
      return *this;
    }
    bool operator!=(const TRowIterator& Other) const { return FY != Other.FY; }

   private:
    const T2DByteArray* FArray;
    std::size_t FY;
  };
  TRowIterator begin() const { return {this, 0}; }
  TRowIterator end() const { return {this, FRows}; }

 private:
  std::size_t FRows = 0;
  std::size_t FColumns = 0;
  std::vector<std::uint8_t> FCells;
};

// Data modes; the value is stored in one byte and indexes the mode tables.
// The encoding index of the symbol (Encoding) and of the encoder
// (EncodeOptions): which characters are kept and how bytes are packed.
enum TEncodingIndex : std::int32_t {
  enAutomatic = 0,     // the mode the text allows; bytes as ISO-8859-1 or UTF-8
  enNumeric = 1,       // digits only
  enAlphanumeric = 2,  // the 45 characters of alphanumeric mode only
  enISO88591 = 3,      // bytes, code units up to 255 only
  enUTF8 = 4,          // bytes in UTF-8
  enUTF8WithMark = 5,  // bytes in UTF-8 after a byte-order mark
};

enum TMode : std::uint8_t {
  qmTerminator = 0,
  qmNumeric = 1,
  qmAlphanumeric = 2,
  qmStructuredAppend = 3,
  qmByte = 4,
  qmECI = 5,
  qmKanji = 6,
  qmFNC1FirstPosition = 7,
  qmFNC1SecondPosition = 8,
  qmHanzi = 9,
};

// The library's one exception: the data does not fit, or a matrix side
// above 177 was asked for. The message is always the same.
class EQRMatrixTooLarge : public std::length_error {
 public:
  static constexpr const char* Message = "Trying to store too many bytes";
  EQRMatrixTooLarge() : std::length_error(Message) {}
};
