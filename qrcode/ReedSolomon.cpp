/*
 * Computes Reed-Solomon error correction codewords in two ways that share one principle, the
 * remainder of a shift register division. TReedSolomonEncoder works over the field it is given and
 * caches its generators by degree. QRReedSolomonRemainder is bound to QRField and replaces
 * multiplications by lookups in a product table, built once for each number of codewords.
 */
#include "qrcode/ReedSolomon.h"

#include <array>
#include <cstring>
#include <mutex>

#include "qrcode/QRField.h"

namespace {

// Division of data * x^n by a monic generator, as a shift register: the
// remainder is the same as the long division's.
template <typename TGetData, typename TMul>
void ShiftRegisterRemainder(int DataLength, TGetData GetData, const std::int32_t* Generator, int ECBytes,
                            std::int32_t* Register, TMul Mul) {
  for (int I = 0; I < ECBytes; ++I) Register[I] = 0;
  for (int I = 0; I < DataLength; ++I) {
    // Register[0] is the highest coefficient still to be cancelled; as the generator is monic,
    // Factor is the next quotient coefficient without a division.
    const std::int32_t Factor = GetData(I) ^ Register[0];
    // J must ascend, since each cell takes its right neighbour's old value. With generator {1, 3,
    // 2}, data {1, 0} gives {3, 2}, then {7, 6}.
    for (int J = 0; J + 1 < ECBytes; ++J) Register[J] = Register[J + 1] ^ Mul(Generator[J + 1], Factor);
    Register[ECBytes - 1] = Mul(Generator[ECBytes], Factor);
  }
}

constexpr int MaxECBytes = MaxTableECBytes;

}  // namespace

TReedSolomonEncoder::TReedSolomonEncoder(TGenericGF& AField) : FField(AField) {
  // The degree 0 polynomial, so that a generator's index in the cache equals its degree.
  FCachedGenerators.push_back(TGenericGFPoly::Create(FField, TIntegerArray{1}));
}

TGenericGFPoly* TReedSolomonEncoder::BuildGenerator(std::int32_t Degree) {
  const auto Count = static_cast<std::int32_t>(FCachedGenerators.size());
  if (Degree >= Count) {
    // Fills every degree up to the one asked for; skipping some would break the match of index and
    // degree.
    for (std::int32_t D = Count; D <= Degree; ++D)
      FCachedGenerators.push_back(TGenericGFPoly::Create(
          FField,
          RootProduct(
              D, FField.GetGeneratorBase(), [&](std::int32_t N) { return FField.Exp(N % (FField.GetSize() - 1)); },
              [&](std::int32_t A, std::int32_t B) { return FField.Multiply(A, B); })));
  }
  return FCachedGenerators[static_cast<std::size_t>(Degree)];
}

void TReedSolomonEncoder::Encode(TIntegerArray& ToEncode, std::int32_t ECBytes) {
  if (ECBytes <= 0) return;
  const auto N = static_cast<std::int32_t>(ToEncode.size());
  // The array already includes room for the result: with 26 entries and ECBytes 7, the first 19
  // are data and the last 7 are overwritten.
  const std::int32_t K = N - ECBytes;
  if (K <= 0) return;
  const TIntegerArray& Generator = BuildGenerator(ECBytes)->GetCoefficients();
  TIntegerArray Register(static_cast<std::size_t>(ECBytes));
  ShiftRegisterRemainder(
      K, [&](int I) { return ToEncode[static_cast<std::size_t>(I)]; }, Generator.data(), ECBytes, Register.data(),
      [&](std::int32_t A, std::int32_t B) { return FField.Multiply(A, B); });
  for (std::int32_t I = 0; I < ECBytes; ++I)
    ToEncode[static_cast<std::size_t>(K + I)] = Register[static_cast<std::size_t>(I)];
}

namespace {

// For one number of EC codewords n: row f holds generator coefficients
// 1..n multiplied by f, so one shift-register step is a row of xors.
struct TProductTable {
  std::once_flag Built;
  std::vector<std::uint8_t> Products;
};

const std::uint8_t* ProductTable(int ECBytes) {
  // Indexed directly by ECBytes, which must lie in 0..MaxECBytes.
  static std::array<TProductTable, MaxECBytes + 1> Tables;
  TProductTable& Table = Tables[static_cast<std::size_t>(ECBytes)];
  std::call_once(Table.Built, [&] {
    const std::span<const std::uint8_t> Generator = QRGeneratorPolynomial(ECBytes);
    Table.Products.assign(256 * static_cast<std::size_t>(ECBytes), 0);
    // Row 0 keeps its zeros, the products with 0. For generator {1, 3, 2}, row 3 starts at index 6
    // and holds 5 and 6.
    for (int F = 1; F < 256; ++F)
      for (int J = 0; J < ECBytes; ++J)
        Table.Products[static_cast<std::size_t>(F * ECBytes + J)] =
            QRField.Multiply(Generator[static_cast<std::size_t>(J) + 1], static_cast<std::uint8_t>(F));
  });
  return Table.Products.data();
}

}  // namespace

void QRReedSolomonRemainder(const std::uint8_t* Data, int DataLength, int ECBytes, std::uint8_t* EC) {
  const std::uint8_t* Products = ProductTable(ECBytes);
  // The one cell beyond MaxECBytes lets the last step of the shift read Register[ECBytes], which
  // stays 0, without a special case.
  std::array<std::uint8_t, MaxECBytes + 1> Register{};
  for (int I = 0; I < DataLength; ++I) {
    // The xor of two bytes is 0..255, so it always selects one of the 256 rows.
    const std::uint8_t* Row = Products + static_cast<std::size_t>((Data[I] ^ Register[0]) * ECBytes);
    for (int J = 0; J < ECBytes; ++J)
      Register[static_cast<std::size_t>(J)] = Register[static_cast<std::size_t>(J) + 1] ^ Row[J];
  }
  std::memcpy(EC, Register.data(), static_cast<std::size_t>(ECBytes));
}
