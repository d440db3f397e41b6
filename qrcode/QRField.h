#pragma once
// The QR Code field GF(256) (ISO/IEC 18004, 7.5.2: x^8 + x^4 + x^3 + x^2 + 1)
// and the Reed-Solomon generator polynomials over it: the one home of the
// arithmetic that the encoder's remainder and the grid reader share.
// Tables are made at compile time; nothing here raises.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Powers and logarithms of a field GF(Size) with the given primitive
// polynomial, Size entries each; Log[0] is 0 (no logarithm) and, since the
// powers come round at Size - 1, Log[1] is 0 as well.
template <typename TExp, typename TLog>
constexpr void FillFieldTables(std::int32_t Primitive, std::int32_t Size, TExp* Exp, TLog* Log) {
  std::int32_t X = 1;
  for (std::int32_t I = 0; I < Size; ++I) {
    Exp[I] = static_cast<TExp>(X);
    X <<= 1;
    if (X >= Size) X = (X ^ Primitive) & (Size - 1);
  }
  for (std::int32_t I = 0; I < Size; ++I) Log[I] = 0;
  // Stops one short so that Exp[Size - 1] = 1 does not overwrite Log[1].
  for (std::int32_t I = 0; I < Size - 1; ++I) Log[Exp[I]] = static_cast<TLog>(I);
}

// Coefficients, highest power first with the leading 1, of the product of
// (x - a^(Base + i)) for i = 0 .. Degree - 1 over a field of characteristic
// 2 given by its powers and its product: the Reed-Solomon generator of
// Degree codewords. Degree 0 gives {1}.
template <typename TPower, typename TMultiply>
std::vector<std::int32_t> RootProduct(std::int32_t Degree, std::int32_t Base, TPower Power, TMultiply Multiply) {
  std::vector<std::int32_t> Product{1};
  for (std::int32_t I = 0; I < Degree; ++I) {
    const std::int32_t Root = Power(Base + I);
    Product.push_back(0);
    for (std::size_t J = Product.size() - 1; J > 0; --J) Product[J] ^= Multiply(Product[J - 1], Root);
  }
  return Product;
}

struct TQRField {
  inline static constexpr std::int32_t Primitive = 0x011D;
  inline static constexpr std::int32_t Order = 255;  // nonzero elements

  // a^i for 0 <= i < 510: twice round, so that a product of two nonzero
  // elements needs no remainder.
  std::array<std::uint8_t, 2 * Order> Exp{};
  std::array<std::int32_t, Order + 1> Log{};

  constexpr TQRField() {
    FillFieldTables(Primitive, Order + 1, Exp.data(), Log.data());
    for (std::size_t I = Order; I < Exp.size(); ++I) Exp[I] = Exp[I - Order];
  }
  constexpr std::uint8_t Multiply(std::uint8_t A, std::uint8_t B) const {
    if (A == 0 || B == 0) return 0;
    return Exp[static_cast<std::size_t>(Log[A] + Log[B])];
  }
  // B must not be 0.
  constexpr std::uint8_t Divide(std::uint8_t A, std::uint8_t B) const {
    if (A == 0) return 0;
    return Exp[static_cast<std::size_t>(Log[A] - Log[B] + Order)];
  }
  // a^N for any N, negative too.
  constexpr std::uint8_t Power(std::int32_t N) const {
    return Exp[static_cast<std::size_t>(((N % Order) + Order) % Order)];
  }
};

inline constexpr TQRField QRField{};

// The generator polynomial of the QR field for Degree (0..255) error
// correction codewords, highest power first with the leading 1, roots
// a^0 .. a^(Degree - 1) (the QR Code generator base is 0). Made once per
// degree for the process, also when threads ask side by side; the span
// stays valid for the process.
std::span<const std::uint8_t> QRGeneratorPolynomial(std::int32_t Degree);
