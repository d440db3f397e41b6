/*
 * Tests arithmetic in a finite field and the polynomials built on it. The field creates its
 * polynomials and owns them, so the tests handle plain pointers that stay good as long as the
 * field lives. Coefficients are listed from the highest power down. Operations that cannot be done
 * return a null pointer or, for division, an empty array.
 */
#include <gtest/gtest.h>

#include "qrcode/GaloisField.h"

namespace {

class GaloisField : public ::testing::Test {
 protected:
  std::unique_ptr<TGenericGF> Field = TGenericGF::CreateQRCodeField256();
  TGenericGFPoly* Poly(const TIntegerArray& Coefficients) { return TGenericGFPoly::Create(*Field, Coefficients); }
};

}  // namespace

TEST_F(GaloisField, TablesAndArithmetic) {
  struct TCase {
    const char* Why;
    int Got;
    int Expected;
  };
  // Doubling 128 gives 256, which is reduced by XOR with 0x11D to 29. The inverse of 2 is 142,
  // since 2 * 142 = 284 = 0x11C reduces to 1. Zero has no inverse, and Inverse answers 0 for it.
  const TCase Cases[] = {
      {"exp 0", Field->Exp(0), 1},         {"exp 1", Field->Exp(1), 2},
      {"exp 7", Field->Exp(7), 128},       {"exp 8 wraps by 0x11D", Field->Exp(8), 29},
      {"exp 255", Field->Exp(255), 1},     {"log 2", Field->Log(2), 1},
      {"log 1 keeps 0", Field->Log(1), 0}, {"2 * 128", Field->Multiply(2, 128), 29},
      {"3 * 7", Field->Multiply(3, 7), 9}, {"0 * 200", Field->Multiply(0, 200), 0},
      {"inverse 1", Field->Inverse(1), 1}, {"inverse 2", Field->Inverse(2), 142},
      {"inverse 0", Field->Inverse(0), 0}, {"add", TGenericGF::AddOrSubtract(0x53, 0xCA), 0x99},
  };
  for (const TCase& C : Cases) EXPECT_EQ(C.Got, C.Expected) << C.Why;
  for (int A = 1; A < 256; ++A) EXPECT_EQ(Field->Multiply(A, Field->Inverse(A)), 1) << A;
}

TEST_F(GaloisField, OtherFieldsBuildTheirOwnTables) {
  TGenericGF Small(0x13, 16, 1);  // GF(16), x^4 + x + 1
  EXPECT_EQ(Small.GetGeneratorBase(), 1);
  // In this field x^4 equals x + 1, binary 0011.
  EXPECT_EQ(Small.Exp(4), 3);
  EXPECT_EQ(Small.Multiply(Small.Inverse(7), 7), 1);
}

TEST_F(GaloisField, PolynomialConstruction) {
  struct TCase {
    const char* Why;
    TIntegerArray In;
    TIntegerArray Out;
    int Degree;
  };
  const TCase Cases[] = {
      {"leading zeros stripped", {0, 0, 5, 1}, {5, 1}, 1},
      {"all zeros give the zero polynomial", {0, 0, 0}, {0}, 0},
      {"a single zero is kept", {0}, {0}, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    TGenericGFPoly* P = Poly(C.In);
    EXPECT_EQ(P->GetCoefficients(), C.Out);
    EXPECT_EQ(P->GetDegree(), C.Degree);
  }
  TGenericGFPoly* P = Poly({7, 0, 3});
  // GetCoefficient takes the power, not the position in the list: here 3 is the constant and 7
  // belongs to x^2.
  EXPECT_EQ(P->GetCoefficient(0), 3);
  EXPECT_EQ(P->GetCoefficient(2), 7);
  EXPECT_TRUE(Poly({0, 0})->IsZero());
}

TEST_F(GaloisField, PolynomialOperations) {
  TGenericGFPoly* XPlus1 = Poly({1, 1});
  TGenericGFPoly* XPlus2 = Poly({1, 2});
  EXPECT_EQ(XPlus1->Multiply(XPlus2)->GetCoefficients(), (TIntegerArray{1, 3, 2}));
  EXPECT_TRUE(XPlus1->AddOrSubtract(XPlus1)->IsZero());
  // This compares pointers: adding zero returns the other operand itself, not a copy.
  EXPECT_EQ(XPlus1->AddOrSubtract(Field->GetZero()), XPlus1);
  EXPECT_EQ(Field->GetZero()->AddOrSubtract(XPlus2), XPlus2);
  // Addition lines up the constants, so 5 meets the 2 of x + 2, and 5 XOR 2 = 7.
  EXPECT_EQ(Poly({5})->AddOrSubtract(XPlus2)->GetCoefficients(), (TIntegerArray{1, 7}));

  EXPECT_EQ(Field->BuildMonomial(3, 7)->GetCoefficients(), (TIntegerArray{7, 0, 0, 0}));
  EXPECT_EQ(Field->BuildMonomial(2, 0), Field->GetZero());
  EXPECT_EQ(Field->BuildMonomial(-1, 5), nullptr);
  EXPECT_EQ(XPlus1->MultiplyByMonomial(-1, 5), nullptr);
  EXPECT_EQ(XPlus1->MultiplyByMonomial(2, 3)->GetCoefficients(), (TIntegerArray{3, 3, 0, 0}));

  const TGenericGFPolyArray Division = Poly({1, 3, 2})->Divide(XPlus1);
  // The quotient comes first, then the remainder.
  ASSERT_EQ(Division.size(), 2u);
  EXPECT_EQ(Division[0]->GetCoefficients(), (TIntegerArray{1, 2}));
  EXPECT_TRUE(Division[1]->IsZero());
  EXPECT_TRUE(XPlus1->Divide(Field->GetZero()).empty());
}

TEST_F(GaloisField, RefusesOperandsOfAnotherField) {
  // Both fields have the same parameters, so the refusals below rest on which field object a
  // polynomial belongs to, not on its values.
  auto Other = TGenericGF::CreateQRCodeField256();
  TGenericGFPoly* Mine = Poly({1, 1});
  TGenericGFPoly* Theirs = TGenericGFPoly::Create(*Other, {1, 2});
  EXPECT_EQ(Mine->AddOrSubtract(Theirs), nullptr);
  EXPECT_EQ(Mine->AddOrSubtract(nullptr), nullptr);
  EXPECT_EQ(Mine->Multiply(Theirs), nullptr);
  EXPECT_TRUE(Mine->Divide(Theirs).empty());
}

TEST_F(GaloisField, FieldOwnsEveryPolynomial) {
  // Results that are operands or the zero polynomial are owned once; the
  // sanitizer build checks that destroying the field frees each exactly once.
  TGenericGFPoly* P = Poly({1, 1});
  const std::size_t Before = Field->PolyCount();
  for (int I = 0; I < 300; ++I) {
    P = P->AddOrSubtract(Field->GetZero());
    // Multiplying by x + c and dividing by x + 1 keeps the degree at 1, so the polynomials stay
    // small while their number grows. c runs from 1 to 255 and is never zero.
    P = P->Multiply(Poly({1, static_cast<int>(I % 255) + 1}))->Divide(Poly({1, 1}))[0];
  }
  EXPECT_GT(Field->PolyCount(), Before + 300);
  // This frees the polynomials too, so P must not be used from here on.
  Field.reset();
}
