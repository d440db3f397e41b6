#pragma once
// Reed-Solomon error-correction codewords of one QR block.

#include <cstdint>
#include <vector>

#include "qrcode/GaloisField.h"

class TReedSolomonEncoder {
 public:
  // AField must outlive the encoder; the encoder does not own it. The
  // cache starts with the generator of degree 0, the constant 1.
  explicit TReedSolomonEncoder(TGenericGF& AField);
  virtual ~TReedSolomonEncoder() = default;

  // Generator of degree Degree (>= 0): the product of (x + a^(i + base)) for
  // i in 0..Degree-1. Grows the cache as needed; the field owns the result.
  TGenericGFPoly* BuildGenerator(std::int32_t Degree);
  std::size_t CachedGeneratorCount() const { return FCachedGenerators.size(); }

  // ToEncode holds the data codewords (0..255) followed by ECBytes slots;
  // the slots receive the remainder of data * x^ECBytes by the generator,
  // flush with the end. ECBytes <= 0 or no data leaves ToEncode untouched.
  void Encode(TIntegerArray& ToEncode, std::int32_t ECBytes);

 private:
  TGenericGF& FField;
  std::vector<TGenericGFPoly*> FCachedGenerators;
};

// The same codewords over the QR field for one block, without building any
// polynomial: Data (DataLength bytes) in, ECBytes codewords out. The
// generators are computed once for the process. ECBytes in
// 1..MaxTableECBytes (68, the most any QR block has).
inline constexpr int MaxTableECBytes = 68;
void QRReedSolomonRemainder(const std::uint8_t* Data, int DataLength, int ECBytes, std::uint8_t* EC);
