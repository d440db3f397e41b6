/*
 * Finite-field arithmetic through logarithm tables, and polynomial arithmetic on top of it. A
 * field starts without tables; the first operation that needs them fills them and makes the
 * constant polynomials. Polynomial operations take their coefficient arithmetic from the field and
 * pass new results through Create, which registers them there, so intermediate results stay in
 * memory until the field is destroyed. Tables and list change without a lock, so threads must not
 * share a field unguarded.
 */
#include "qrcode/GaloisField.h"

#include "qrcode/QRField.h"

std::unique_ptr<TGenericGF> TGenericGF::CreateQRCodeField256() {
  // Order counts the non-zero elements (255), so zero makes it 256.
  return std::make_unique<TGenericGF>(TQRField::Primitive, TQRField::Order + 1, 0);
}

TGenericGF::TGenericGF(std::int32_t Primitive, std::int32_t Size, std::int32_t B)
    : FSize(Size), FPrimitive(Primitive), FGeneratorBase(B) {}

TGenericGF::~TGenericGF() = default;

void TGenericGF::BuildTables() {
  FExpTable.assign(static_cast<std::size_t>(FSize), 0);
  FLogTable.assign(static_cast<std::size_t>(FSize), 0);
  FillFieldTables(FPrimitive, FSize, FExpTable.data(), FLogTable.data());
  // Set before the constants are made: creating them asks for the tables.
  FInitialized = true;
  // A one-element array goes straight to the copying branch of Create, which does not read FZero;
  // that matters while FZero is still null.
  FZero = TGenericGFPoly::Create(*this, TIntegerArray{0});
  FOne = TGenericGFPoly::Create(*this, TIntegerArray{1});
}

TGenericGFPoly* TGenericGF::Register(std::unique_ptr<TGenericGFPoly> Poly) {
  // The list may move its pointers as it grows, but the polynomials stay where they are, so
  // pointers handed out earlier remain valid.
  FPolyList.push_back(std::move(Poly));
  return FPolyList.back().get();
}

std::int32_t TGenericGF::Exp(std::int32_t A) {
  EnsureTables();
  return FExpTable[static_cast<std::size_t>(A)];
}

std::int32_t TGenericGF::Log(std::int32_t A) {
  EnsureTables();
  return FLogTable[static_cast<std::size_t>(A)];
}

std::int32_t TGenericGF::Inverse(std::int32_t A) {
  EnsureTables();
  if (A == 0) return 0;
  // A = 1 has logarithm 0 and reads the last entry, Size - 1, which therefore has to hold 1 as
  // entry 0 does.
  return FExpTable[static_cast<std::size_t>(FSize - FLogTable[static_cast<std::size_t>(A)] - 1)];
}

std::int32_t TGenericGF::Multiply(std::int32_t A, std::int32_t B) {
  EnsureTables();
  // Entry 0 of the logarithm table equals that of 1, so without this test 0 would multiply like 1.
  if (A == 0 || B == 0) return 0;
  // Exponents repeat after Size - 1 steps: with 256 elements, logarithms 200 and 100 add up to 300
  // and read entry 45.
  return FExpTable[static_cast<std::size_t>(
      (FLogTable[static_cast<std::size_t>(A)] + FLogTable[static_cast<std::size_t>(B)]) % (FSize - 1))];
}

TGenericGFPoly* TGenericGF::GetZero() {
  EnsureTables();
  return FZero;
}

TGenericGFPoly* TGenericGF::BuildMonomial(std::int32_t Degree, std::int32_t Coefficient) {
  EnsureTables();
  if (Degree < 0) return nullptr;
  if (Coefficient == 0) return FZero;
  TIntegerArray Coefficients(static_cast<std::size_t>(Degree) + 1, 0);
  Coefficients[0] = Coefficient;
  return TGenericGFPoly::Create(*this, Coefficients);
}

TGenericGFPoly* TGenericGFPoly::Create(TGenericGF& AField, const TIntegerArray& ACoefficients) {
  // Registered first, before the coefficients are looked at, so the field
  // owns it whatever happens next.
  TGenericGFPoly* Poly = AField.Register(std::unique_ptr<TGenericGFPoly>(new TGenericGFPoly(AField)));
  if (ACoefficients.size() > 1 && ACoefficients[0] == 0) {
    // {0, 0, 5, 1} becomes {5, 1}; GetDegree and Divide rely on a non-zero leading coefficient.
    std::size_t FirstNonZero = 1;
    while (FirstNonZero < ACoefficients.size() && ACoefficients[FirstNonZero] == 0) ++FirstNonZero;
    if (FirstNonZero == ACoefficients.size())
      Poly->FCoefficients = AField.GetZero()->FCoefficients;
    else
      Poly->FCoefficients.assign(ACoefficients.begin() + static_cast<std::ptrdiff_t>(FirstNonZero),
                                 ACoefficients.end());
  } else {
    Poly->FCoefficients = ACoefficients;
  }
  return Poly;
}

TGenericGFPoly* TGenericGFPoly::AddOrSubtract(TGenericGFPoly* Other) {
  if (Other == nullptr || Other->FField != FField) return nullptr;
  if (IsZero()) return Other;
  if (Other->IsZero()) return this;
  const TIntegerArray* Smaller = &FCoefficients;
  const TIntegerArray* Larger = &Other->FCoefficients;
  if (Smaller->size() > Larger->size()) std::swap(Smaller, Larger);
  // Aligns the constant terms: {1, 2, 3} and {5, 6} give D = 1 and the sum {1, 7, 5}.
  const std::size_t D = Larger->size() - Smaller->size();
  TIntegerArray Sum(*Larger);
  for (std::size_t I = D; I < Larger->size(); ++I) Sum[I] = (*Smaller)[I - D] ^ (*Larger)[I];
  return Create(*FField, Sum);
}

TGenericGFPoly* TGenericGFPoly::Multiply(TGenericGFPoly* Other) {
  if (Other == nullptr || Other->FField != FField) return nullptr;
  if (IsZero() || Other->IsZero()) return FField->GetZero();
  const TIntegerArray& A = FCoefficients;
  const TIntegerArray& B = Other->FCoefficients;
  TIntegerArray Product(A.size() + B.size() - 1, 0);
  for (std::size_t I = 0; I < A.size(); ++I)
    for (std::size_t J = 0; J < B.size(); ++J) Product[I + J] ^= FField->Multiply(A[I], B[J]);
  return Create(*FField, Product);
}

TGenericGFPoly* TGenericGFPoly::MultiplyByMonomial(std::int32_t Degree, std::int32_t Coefficient) {
  if (Degree < 0) return nullptr;
  if (Coefficient == 0) return FField->GetZero();
  // The extra zeros at the low end are the shift by Degree: {3, 1} times x^2 is {3, 1, 0, 0}.
  TIntegerArray Product(FCoefficients.size() + static_cast<std::size_t>(Degree), 0);
  for (std::size_t I = 0; I < FCoefficients.size(); ++I) Product[I] = FField->Multiply(FCoefficients[I], Coefficient);
  return Create(*FField, Product);
}

TGenericGFPolyArray TGenericGFPoly::Divide(TGenericGFPoly* Other) {
  if (Other == nullptr || Other->FField != FField || Other->IsZero()) return {};
  TGenericGFPoly* Quotient = FField->GetZero();
  TGenericGFPoly* Remainder = this;
  const std::int32_t InverseLead = FField->Inverse(Other->GetCoefficient(Other->GetDegree()));
  // Each round cancels the leading term, so the degree falls until the loop ends. The zero test is
  // needed for a constant divisor, since the zero polynomial also has degree 0.
  while (Remainder->GetDegree() >= Other->GetDegree() && !Remainder->IsZero()) {
    const std::int32_t D = Remainder->GetDegree() - Other->GetDegree();
    const std::int32_t Scale = FField->Multiply(Remainder->GetCoefficient(Remainder->GetDegree()), InverseLead);
    TGenericGFPoly* Term = Other->MultiplyByMonomial(D, Scale);
    Quotient = Quotient->AddOrSubtract(FField->BuildMonomial(D, Scale));
    Remainder = Remainder->AddOrSubtract(Term);
  }
  return {Quotient, Remainder};
}
