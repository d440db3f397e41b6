#pragma once
// Types shared by every unit of the QR library.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using TByteArray = std::vector<std::uint8_t>;
using TIntegerArray = std::vector<std::int32_t>;
using T2DByteArray = std::vector<TByteArray>;
using T2DBooleanArray = std::vector<std::vector<bool>>;

// Data modes; the value is stored in one byte and indexes the mode tables.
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
