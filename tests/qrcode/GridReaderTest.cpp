// The grid reader's error correction and refusals: codewords corrupted up
// to the level's capacity are corrected, beyond it refused; symbols with
// flipped modules read back or are refused, never misread.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "qrcode/GaloisField.h"
#include "qrcode/GridReader.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/ReedSolomon.h"

namespace {

// Data codewords and their error-correction codewords from our encoder.
std::vector<std::uint8_t> EncodedBlock(std::mt19937& Random, std::int32_t DataCount, std::int32_t EcCount) {
  std::unique_ptr<TGenericGF> Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder{*Field};
  TIntegerArray Words(static_cast<std::size_t>(DataCount + EcCount), 0);
  for (std::int32_t I = 0; I < DataCount; ++I)
    Words[static_cast<std::size_t>(I)] = static_cast<std::int32_t>(Random() % 256);
  Encoder.Encode(Words, EcCount);
  return std::vector<std::uint8_t>(Words.begin(), Words.end());
}

}  // namespace

TEST(GridReader, ReedSolomonCorrectsUpToHalfTheCodewords) {
  const unsigned Seed = 18004;
  std::mt19937 Random(Seed);
  struct TShape {
    std::int32_t Data, Ec;
  };
  // Block shapes of the version table: 1-L, 1-H, 5-Q, 40-H.
  for (const TShape Shape : {TShape{19, 7}, TShape{9, 17}, TShape{15, 18}, TShape{15, 30}}) {
    for (std::int32_t Errors = 0; Errors <= Shape.Ec / 2 + 1; ++Errors) {
      SCOPED_TRACE("seed " + std::to_string(Seed) + ", " + std::to_string(Shape.Data) + "+" + std::to_string(Shape.Ec) +
                   " codewords, " + std::to_string(Errors) + " errors");
      const std::vector<std::uint8_t> Sent = EncodedBlock(Random, Shape.Data, Shape.Ec);
      std::vector<std::uint8_t> Received = Sent;
      std::set<std::size_t> Places;
      while (Places.size() < static_cast<std::size_t>(Errors)) Places.insert(Random() % Received.size());
      for (std::size_t Place : Places)
        Received[Place] = static_cast<std::uint8_t>(Received[Place] ^ (1 + Random() % 255));
      const std::optional<std::int32_t> Corrected = CorrectReedSolomon(Received, Shape.Ec);
      if (Errors <= Shape.Ec / 2) {
        ASSERT_EQ(Corrected, Errors);
        EXPECT_EQ(Received, Sent);
      } else {
        EXPECT_FALSE(Corrected) << "beyond the capacity: refused";
      }
    }
  }
}

TEST(GridReader, FlippedModulesAreCorrectedOrRefused) {
  TQRCodeSymbol Symbol;
  {
    const TForcedVersionScope Forced(1);
    Symbol.BeginUpdate();
    Symbol.SetQuietZone(0);
    Symbol.SetData(u"GRID READ");
    Symbol.SetErrorCorrectionOrdinal(ecoH);
    Symbol.EndUpdate(true);
  }
  std::vector<std::vector<bool>> Grid(21, std::vector<bool>(21));
  for (std::int32_t R = 0; R < 21; ++R)
    for (std::int32_t C = 0; C < 21; ++C)
      Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] = Symbol.GetIsBlack(R, C);
  const auto Read = [&] {
    return ReadGrid(21, [&](std::int32_t R, std::int32_t C) {
      return Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)];
    });
  };
  const auto Flip = [&](std::int32_t R, std::int32_t C) {
    Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] =
        !Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)];
  };
  ASSERT_TRUE(Read());
  EXPECT_EQ(Read()->Bytes, "GRID READ");

  // Version 1-H corrects 8 codewords. Modules of the lower right, one per
  // codeword: the zigzag's first column pair holds 3 codewords bottom up,
  // 2 x 4 modules each, and the next pair 3 more from the top.
  const std::int32_t Modules[][2] = {{20, 20}, {16, 20}, {12, 20}, {9, 18}, {13, 18}, {17, 18}, {20, 16}, {16, 16}};
  for (const auto& M : Modules) Flip(M[0], M[1]);
  ASSERT_TRUE(Read());
  EXPECT_EQ(Read()->Bytes, "GRID READ");
  EXPECT_EQ(Read()->CorrectedCodewords, 8);
  // Two format bits: the format information still reads.
  Flip(8, 0);
  Flip(8, 1);
  ASSERT_TRUE(Read());
  // One codeword more than the level corrects: refused, not misread.
  Flip(12, 16);
  const TExpected<TGridReading> Failed = Read();
  ASSERT_FALSE(Failed);
  EXPECT_NE(Failed.Error().find("error-correction block "), std::string::npos) << Failed.Error();
}

TEST(GridReader, GridsThatAreNoSymbol) {
  const TExpected<TGridReading> Odd = ReadGrid(22, [](std::int32_t, std::int32_t) { return false; });
  ASSERT_FALSE(Odd);
  EXPECT_NE(Odd.Error().find("no QR Code size"), std::string::npos) << Odd.Error();
  const TExpected<TGridReading> Checkered =
      ReadGrid(21, [](std::int32_t R, std::int32_t C) { return (R + C) % 2 == 0; });
  ASSERT_FALSE(Checkered);
  EXPECT_FALSE(Checkered.Error().empty());
  EXPECT_FALSE(ReadGrid(45, [](std::int32_t, std::int32_t) { return true; }));
}
