#pragma once
// GF(2^m) arithmetic and polynomials over it, as Reed-Solomon coding needs.
//
// Ownership: a field owns every polynomial ever created over it (its zero
// and one included) and frees each exactly once when it is destroyed.
// Operations hand out non-owning pointers, which stay valid as long as the
// field; a result may be a new polynomial, an operand itself or the field's
// zero polynomial. Nothing here raises: refusals are a null result.

#include <cstdint>
#include <memory>
#include <vector>

#include "qrcode/QRTypes.h"

class TGenericGFPoly;
using TGenericGFPolyArray = std::vector<TGenericGFPoly*>;

class TGenericGF {
 public:
  // The QR field: primitive 0x011D (x^8 + x^4 + x^3 + x^2 + 1), 256
  // elements, generator base 0. The caller owns it.
  static std::unique_ptr<TGenericGF> CreateQRCodeField256();

  // Builds no tables yet; the first operation that needs them does.
  TGenericGF(std::int32_t Primitive, std::int32_t Size, std::int32_t B);
  virtual ~TGenericGF();
  TGenericGF(const TGenericGF&) = delete;
  TGenericGF& operator=(const TGenericGF&) = delete;

  // Field addition, which is also subtraction; needs no field.
  static std::int32_t AddOrSubtract(std::int32_t A, std::int32_t B) { return A ^ B; }
  // A in 0..Size-1.
  std::int32_t Exp(std::int32_t A);
  // Inverse of 0 is 0.
  std::int32_t Inverse(std::int32_t A);
  std::int32_t Multiply(std::int32_t A, std::int32_t B);
  TGenericGFPoly* GetZero();
  std::int32_t GetGeneratorBase() const { return FGeneratorBase; }
  std::int32_t GetSize() const { return FSize; }
  // Coefficient * x^Degree; null for a negative degree, the zero polynomial
  // for a zero coefficient.
  TGenericGFPoly* BuildMonomial(std::int32_t Degree, std::int32_t Coefficient);
  // Logarithm table entry (entry 0 and entry 1 are both 0).
  std::int32_t Log(std::int32_t A);

  // Number of polynomials this field owns.
  std::size_t PolyCount() const { return FPolyList.size(); }

 private:
  friend class TGenericGFPoly;
  void EnsureTables() {
    if (!FInitialized) BuildTables();
  }
  void BuildTables();
  TGenericGFPoly* Register(std::unique_ptr<TGenericGFPoly> Poly);

  // Built by the one table maker of qrcode/QRField.h; this class takes any
  // field, so it keeps its own (256 entries for the QR field).
  TIntegerArray FExpTable;
  TIntegerArray FLogTable;
  TGenericGFPoly* FZero = nullptr;
  TGenericGFPoly* FOne = nullptr;
  std::int32_t FSize;
  std::int32_t FPrimitive;
  std::int32_t FGeneratorBase;
  bool FInitialized = false;
  std::vector<std::unique_ptr<TGenericGFPoly>> FPolyList;
};

class TGenericGFPoly {
 public:
  // A new polynomial over AField, owned by AField. Coefficients run from
  // the highest power down; leading zeros are stripped (all zeros give the
  // single coefficient 0).
  static TGenericGFPoly* Create(TGenericGF& AField, const TIntegerArray& ACoefficients);
  virtual ~TGenericGFPoly() = default;

  const TIntegerArray& Coefficients() const { return FCoefficients; }
  const TIntegerArray& GetCoefficients() const { return FCoefficients; }
  std::int32_t GetDegree() const { return static_cast<std::int32_t>(FCoefficients.size()) - 1; }
  bool IsZero() const { return FCoefficients[0] == 0; }
  // Coefficient of x^Degree; Degree in 0..GetDegree().
  std::int32_t GetCoefficient(std::int32_t Degree) const {
    return FCoefficients[FCoefficients.size() - 1 - static_cast<std::size_t>(Degree)];
  }
  TGenericGF* Field() const { return FField; }

  // Null when Other is null or over another field.
  TGenericGFPoly* AddOrSubtract(TGenericGFPoly* Other);
  // Null when Other is over another field.
  TGenericGFPoly* Multiply(TGenericGFPoly* Other);
  // Null for a negative degree.
  TGenericGFPoly* MultiplyByMonomial(std::int32_t Degree, std::int32_t Coefficient);
  // {quotient, remainder}; empty when Other is zero or over another field.
  TGenericGFPolyArray Divide(TGenericGFPoly* Other);

 private:
  explicit TGenericGFPoly(TGenericGF& AField) : FField(&AField) {}
  TGenericGF* FField;
  TIntegerArray FCoefficients;
};
