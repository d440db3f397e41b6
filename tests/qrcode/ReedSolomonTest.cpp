/*
 * Checks error correction codewords against fixed values, at the limits where nothing may be
 * written, and against long division of polynomials on random data. Each test gets a new field and
 * encoder from the fixture, so the generator cache starts fresh. Encoded appends room for the
 * codewords and lets the encoder fill it, and the tests using it compare that tail with the
 * expected codewords.
 */
#include <gtest/gtest.h>

#include <random>

#include "qrcode/ReedSolomon.h"

namespace {

class ReedSolomon : public ::testing::Test {
 protected:
  // Must stand before Encoder, which is built from *Field: members are initialized in declaration
  // order.
  std::unique_ptr<TGenericGF> Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder{*Field};

  // Data is a copy, so the caller's array stays as it was; a negative ECBytes adds no room instead
  // of wrapping to a huge size.
  TIntegerArray Encoded(TIntegerArray Data, int ECBytes) {
    Data.resize(Data.size() + static_cast<std::size_t>(std::max(ECBytes, 0)), 0);
    Encoder.Encode(Data, ECBytes);
    return Data;
  }
};

}  // namespace

TEST_F(ReedSolomon, Generators) {
  EXPECT_EQ(Encoder.CachedGeneratorCount(), 1u);
  EXPECT_EQ(Encoder.BuildGenerator(0)->GetCoefficients(), (TIntegerArray{1}));
  EXPECT_EQ(Encoder.CachedGeneratorCount(), 1u);
  // Highest power first, with XOR as addition: (x+1)(x+2) gives 1, 1^2=3, 2; a further factor
  // (x+4) gives 1, 3^4=7, 12^2=14, 8.
  EXPECT_EQ(Encoder.BuildGenerator(2)->GetCoefficients(), (TIntegerArray{1, 3, 2}));
  EXPECT_EQ(Encoder.BuildGenerator(3)->GetCoefficients(), (TIntegerArray{1, 7, 14, 8}));
  // ISO/IEC 18004, annex A: the generator for 7 error correction codewords.
  EXPECT_EQ(Encoder.BuildGenerator(7)->GetCoefficients(), (TIntegerArray{1, 127, 122, 154, 164, 11, 68, 117}));
  // Building degree 10 also stores the degrees below it, so the count is 11 with degree 0.
  Encoder.BuildGenerator(10);
  EXPECT_EQ(Encoder.CachedGeneratorCount(), 11u);
  TGenericGFPoly* Five = Encoder.BuildGenerator(5);
  EXPECT_EQ(Encoder.CachedGeneratorCount(), 11u);
  EXPECT_EQ(Encoder.BuildGenerator(5), Five);
}

TEST_F(ReedSolomon, Codewords) {
  struct TCase {
    const char* Why;
    TIntegerArray Data;
    int ECBytes;
    TIntegerArray EC;
  };
  // In the last case, dividing by 1, 3, 2, the first step leaves 246^3=245 and 2, the second 2^2=0
  // and 247: the leading zero must be kept.
  const TCase Cases[] = {
      {"version 1-M example of the standard",
       {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11},
       10,
       {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}},
      {"zero data gives zero codewords", {0, 0, 0, 0}, 3, {0, 0, 0}},
      {"a leading zero codeword changes nothing", {0, 1}, 2, {3, 2}},
      {"the data 1 alone", {1}, 2, {3, 2}},
      {"a short remainder ends flush", {1, 246}, 2, {0, 247}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TIntegerArray Result = Encoded(C.Data, C.ECBytes);
    EXPECT_EQ(TIntegerArray(Result.begin(), Result.begin() + static_cast<long>(C.Data.size())), C.Data);
    EXPECT_EQ(TIntegerArray(Result.begin() + static_cast<long>(C.Data.size()), Result.end()), C.EC);
  }
}

TEST_F(ReedSolomon, NoRoomOrNoCodewordsLeavesTheArray) {
  const TIntegerArray Original{9, 8, 7};
  // With ECBytes 3 the codewords would take the whole array and leave no data.
  for (int ECBytes : {0, -1, 3}) {
    TIntegerArray Data = Original;
    Encoder.Encode(Data, ECBytes);
    EXPECT_EQ(Data, Original) << ECBytes;
  }
}

TEST_F(ReedSolomon, FastPathMatchesPolynomialDivision) {
  const unsigned Seed = 20261215;
  std::mt19937 Random(Seed);
  for (int Round = 0; Round < 200; ++Round) {
    const int DataLength = 1 + static_cast<int>(Random() % 150);
    const int ECBytes = 1 + static_cast<int>(Random() % 68);
    TIntegerArray Data(static_cast<std::size_t>(DataLength));
    TByteArray Bytes(Data.size());
    for (std::size_t I = 0; I < Data.size(); ++I)
      Bytes[I] = static_cast<std::uint8_t>(Data[I] = static_cast<int>(Random() % 256));

    // The long division of the polynomials, step by step.
    auto Own = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder Reference(*Own);
    TGenericGFPoly* Shifted = TGenericGFPoly::Create(*Own, Data)->MultiplyByMonomial(ECBytes, 1);
    TGenericGFPoly* Remainder = Shifted->Divide(Reference.BuildGenerator(ECBytes))[1];
    TIntegerArray Expected(static_cast<std::size_t>(ECBytes), 0);
    const TIntegerArray& R = Remainder->GetCoefficients();
    // The remainder may have fewer than ECBytes coefficients, so it is aligned to the end behind
    // zeros.
    if (!Remainder->IsZero()) std::copy(R.begin(), R.end(), Expected.end() - static_cast<long>(R.size()));

    TByteArray EC(static_cast<std::size_t>(ECBytes));
    QRReedSolomonRemainder(Bytes.data(), DataLength, ECBytes, EC.data());
    ASSERT_EQ(TIntegerArray(EC.begin(), EC.end()), Expected) << "seed " << Seed << " round " << Round;
    const TIntegerArray Whole = Encoded(Data, ECBytes);
    ASSERT_EQ(TIntegerArray(Whole.begin() + DataLength, Whole.end()), Expected)
        << "seed " << Seed << " round " << Round;
  }
}
