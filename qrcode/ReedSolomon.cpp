#include "qrcode/ReedSolomon.h"

#include <array>
#include <cstring>
#include <mutex>

namespace {

// Division of data * x^n by a monic generator, as a shift register: the
// remainder is the same as the long division's.
template <typename TGetData, typename TMul>
void ShiftRegisterRemainder(int DataLength, TGetData GetData, const std::int32_t* Generator, int ECBytes,
                            std::int32_t* Register, TMul Mul) {
  for (int I = 0; I < ECBytes; ++I) Register[I] = 0;
  for (int I = 0; I < DataLength; ++I) {
    const std::int32_t Factor = GetData(I) ^ Register[0];
    for (int J = 0; J + 1 < ECBytes; ++J) Register[J] = Register[J + 1] ^ Mul(Generator[J + 1], Factor);
    Register[ECBytes - 1] = Mul(Generator[ECBytes], Factor);
  }
}

constexpr int MaxECBytes = MaxTableECBytes;

// Generator coefficients of every degree up to MaxECBytes, highest power
// first, built once for the process with the same rule as BuildGenerator.
struct TQRGenerators {
  std::array<std::array<std::int32_t, MaxECBytes + 1>, MaxECBytes + 1> Coefficients{};
  TQRGenerators() {
    const std::int32_t* Exp = QRFieldExpTable();
    const std::int32_t* Log = QRFieldLogTable();
    Coefficients[0][0] = 1;
    for (int D = 1; D <= MaxECBytes; ++D) {
      // previous * (x + a^(D-1))
      const std::int32_t Root = Exp[D - 1];
      const auto& Prev = Coefficients[static_cast<std::size_t>(D - 1)];
      auto& Next = Coefficients[static_cast<std::size_t>(D)];
      for (int I = 0; I <= D; ++I) {
        std::int32_t Value = I < D ? Prev[static_cast<std::size_t>(I)] : 0;
        if (I > 0 && Prev[static_cast<std::size_t>(I - 1)] != 0)
          Value ^= Exp[(Log[Prev[static_cast<std::size_t>(I - 1)]] + Log[Root]) % 255];
        Next[static_cast<std::size_t>(I)] = Value;
      }
    }
  }
};

const TQRGenerators& QRGenerators() {
  static const TQRGenerators Generators;
  return Generators;
}

}  // namespace

TReedSolomonEncoder::TReedSolomonEncoder(TGenericGF& AField) : FField(AField) {
  FCachedGenerators.push_back(TGenericGFPoly::Create(FField, TIntegerArray{1}));
}

TGenericGFPoly* TReedSolomonEncoder::BuildGenerator(std::int32_t Degree) {
  const auto Count = static_cast<std::int32_t>(FCachedGenerators.size());
  if (Degree >= Count) {
    TGenericGFPoly* Last = FCachedGenerators.back();
    for (std::int32_t D = Count; D <= Degree; ++D) {
      TGenericGFPoly* Factor =
          TGenericGFPoly::Create(FField, TIntegerArray{1, FField.Exp(FField.GetGeneratorBase() + D - 1)});
      TGenericGFPoly* Next = Last->Multiply(Factor);
      FCachedGenerators.push_back(Next);
      Last = Next;
    }
  }
  return FCachedGenerators[static_cast<std::size_t>(Degree)];
}

void TReedSolomonEncoder::Encode(TIntegerArray& ToEncode, std::int32_t ECBytes) {
  if (ECBytes <= 0) return;
  const auto N = static_cast<std::int32_t>(ToEncode.size());
  const std::int32_t K = N - ECBytes;
  if (K <= 0) return;
  const TIntegerArray& Generator = BuildGenerator(ECBytes)->GetCoefficients();
  TIntegerArray Register(static_cast<std::size_t>(ECBytes));
  ShiftRegisterRemainder(
      K, [&](int I) { return ToEncode[static_cast<std::size_t>(I)]; }, Generator.data(), ECBytes, Register.data(),
      [&](std::int32_t A, std::int32_t B) { return FField.Multiply(A, B); });
  for (std::int32_t I = 0; I < ECBytes; ++I) ToEncode[static_cast<std::size_t>(K + I)] = Register[static_cast<std::size_t>(I)];
}

namespace {

// For one number of EC codewords n: row f holds generator coefficients
// 1..n multiplied by f, so one shift-register step is a row of xors.
struct TProductTable {
  std::once_flag Built;
  std::vector<std::uint8_t> Products;
};

const std::uint8_t* ProductTable(int ECBytes) {
  static std::array<TProductTable, MaxECBytes + 1> Tables;
  TProductTable& Table = Tables[static_cast<std::size_t>(ECBytes)];
  std::call_once(Table.Built, [&] {
    const std::int32_t* Exp = QRFieldExpTable();
    const std::int32_t* Log = QRFieldLogTable();
    const auto& Generator = QRGenerators().Coefficients[static_cast<std::size_t>(ECBytes)];
    Table.Products.assign(256 * static_cast<std::size_t>(ECBytes), 0);
    for (int F = 1; F < 256; ++F)
      for (int J = 0; J < ECBytes; ++J) {
        const std::int32_t G = Generator[static_cast<std::size_t>(J) + 1];
        Table.Products[static_cast<std::size_t>(F * ECBytes + J)] =
            G == 0 ? 0 : static_cast<std::uint8_t>(Exp[(Log[G] + Log[F]) % 255]);
      }
  });
  return Table.Products.data();
}

}  // namespace

void QRReedSolomonRemainder(const std::uint8_t* Data, int DataLength, int ECBytes, std::uint8_t* EC) {
  const std::uint8_t* Products = ProductTable(ECBytes);
  std::array<std::uint8_t, MaxECBytes + 1> Register{};
  for (int I = 0; I < DataLength; ++I) {
    const std::uint8_t* Row = Products + static_cast<std::size_t>((Data[I] ^ Register[0]) * ECBytes);
    for (int J = 0; J < ECBytes; ++J) Register[static_cast<std::size_t>(J)] = Register[static_cast<std::size_t>(J) + 1] ^ Row[J];
  }
  std::memcpy(EC, Register.data(), static_cast<std::size_t>(ECBytes));
}
