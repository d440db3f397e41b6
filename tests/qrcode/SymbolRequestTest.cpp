// The value-style entry and the scope guard of the version override.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "qrcode/EncoderRegistry.h"
#include "qrcode/SymbolRequest.h"

TEST(ForcedVersionScope, RestoresThePreviousValueAlsoWhenAnErrorPasses) {
  const TForcedVersionScope Outer(7);
  try {
    const TForcedVersionScope Inner(3);
    EXPECT_EQ(ForcedVersionNumber, 3);
    throw std::runtime_error("passes");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ForcedVersionNumber, 7) << "restored, not reset to 0";
  {
    const TForcedVersionScope Kept;
    ForcedVersionNumber = 12;
  }
  EXPECT_EQ(ForcedVersionNumber, 7);
}

TEST(SymbolRequest, GrowsToTheFirstVersionThatFits) {
  const TForcedVersionScope Scope;
  // 60 bytes need version 4 at level M (version 3-M holds 42).
  const TSymbolRequest Request{.Text = std::u16string(60, u'a'), .Level = ecoM, .Version = 1, .LastVersion = 40};
  std::vector<std::int32_t> Tried;
  std::int32_t UsedSide = 0;
  const auto Symbol = MakeSymbol(
      Request, [&](std::int32_t V) { Tried.push_back(V); }, [&](TQRCodeSymbol& S) { UsedSide = S.Columns(); });
  // After the first failure the smallest version that holds the text tells
  // where to go on: one below it (version 3), then version 4.
  EXPECT_EQ(Tried, (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(Symbol->Columns(), 4 * 4 + 17 + 8);
  EXPECT_EQ(UsedSide, Symbol->Columns());
  EXPECT_EQ(ForcedVersionNumber, 4) << "left at the last attempt";

  // A text no version holds: the first attempt, then only the last.
  Tried.clear();
  const TSymbolRequest TooLong{.Text = std::u16string(3000, u'a'), .Level = ecoH, .Version = 1, .LastVersion = 40};
  EXPECT_THROW(MakeSymbol(TooLong, [&](std::int32_t V) { Tried.push_back(V); }), EQRMatrixTooLarge);
  EXPECT_EQ(Tried, (std::vector<std::int32_t>{1, 40}));
  EXPECT_EQ(ForcedVersionNumber, 40);
}

TEST(SymbolRequest, ErrorsAndTheWaysOfWriting) {
  const TForcedVersionScope Scope;
  // Without growth the one attempt's error passes.
  EXPECT_THROW(MakeSymbol({.Text = std::u16string(60, u'a'), .Level = ecoM, .Version = 1}), EQRMatrixTooLarge);
  // An error of Use fails the attempt as an encoding error does: the next version is tried.
  std::int32_t Uses = 0;
  const auto Used = MakeSymbol({.Text = u"A", .Version = 1, .LastVersion = 2}, {}, [&](TQRCodeSymbol&) {
    if (++Uses == 1) throw std::runtime_error("the first picture fails");
  });
  EXPECT_EQ(Used->Columns(), 25 + 8);
  // The empty text: encoded once when written together; written as the
  // window writes it at level L, nothing is encoded at all.
  EXPECT_EQ(MakeSymbol({.Text = u"", .Version = 1})->Columns(), 21 + 8);
  EXPECT_EQ(MakeSymbol({.Text = u"", .Version = 1, .Writes = TSymbolWrites::TextThenLevel})->Columns(), 0);
  EXPECT_EQ(MakeSymbol({.Text = u"", .Level = ecoH, .Version = 1, .Writes = TSymbolWrites::TextThenLevel})->Columns(),
            21 + 8);
}

// Skipping versions never changes the outcome: the version grown to is the
// one an attempt at every version finds, over texts that cross the count
// fields' band edges (versions 9 to 10 and 26 to 27), in both writings.
TEST(SymbolRequest, SkippingFindsWhatEveryAttemptFinds) {
  const unsigned Seed = 20261215;
  std::mt19937 Random(Seed);
  const char16_t* Alphabets[] = {u"0123456789", u"ABCDEFGHIJ $%*+-./:", u"abcdefghij", u"日本語漢字かなカナ"};
  for (int Round = 0; Round < 120; ++Round) {
    const std::u16string Letters = Alphabets[Random() % 4];
    std::u16string Text;
    const std::size_t Length = 20 + Random() % 1400;
    for (std::size_t I = 0; I < Length; ++I) Text.push_back(Letters[Random() % Letters.size()]);
    const auto Level = static_cast<TErrorCorrectionOrdinal>(Random() % 4);
    const std::int32_t Encoding = Random() % 2 ? enAutomatic : enJapaneseSmallest;
    const std::int32_t First = 1 + static_cast<std::int32_t>(Random() % 12);
    SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(Round));
    const TForcedVersionScope Scope;
    std::int32_t Found = 0;
    for (std::int32_t V = First; V <= 40 && Found == 0; ++V) {
      try {
        MakeSymbol({.Text = Text, .Level = Level, .Encoding = Encoding, .Version = V});
        Found = V;
      } catch (const EQRMatrixTooLarge&) {
      }
    }
    std::int32_t Grown = 0;
    try {
      Grown = (MakeSymbol({.Text = Text, .Level = Level, .Encoding = Encoding, .Version = First, .LastVersion = 40})
                   ->Rows() -
               25) /
              4;
    } catch (const EQRMatrixTooLarge&) {
    }
    EXPECT_EQ(Grown, Found);
  }
}
