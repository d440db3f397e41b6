// The value-style entry and the scope guard of the version override.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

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
  const auto Symbol = MakeSymbol(Request, [&](std::int32_t V) { Tried.push_back(V); },
                                 [&](TQRCodeSymbol& S) { UsedSide = S.Columns(); });
  EXPECT_EQ(Tried, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Symbol->Columns(), 4 * 4 + 17 + 8);
  EXPECT_EQ(UsedSide, Symbol->Columns());
  EXPECT_EQ(ForcedVersionNumber, 4) << "left at the last attempt";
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
  EXPECT_EQ(MakeSymbol({.Text = u"", .Level = ecoH, .Version = 1, .Writes = TSymbolWrites::TextThenLevel})->Columns(), 21 + 8);
}
