/*
 * Checks the symbol object: when its setters encode, how nested update locks hold that back, how
 * encoders are looked up, and what stays after a failure. A changed property encodes at once
 * unless a lock is open, with the before-update event ahead of the encoding and the after-update
 * event only once it succeeds. Rows, Columns and GetIsBlack describe the last grid built, its
 * quiet zone included, which can differ from the current property values.
 */
#include <gtest/gtest.h>

#include <climits>

#include "qrcode/QRCodeSymbol.h"

namespace {

// Counts encodings through the before-update event.
struct TCounted {
  TQRCodeSymbol Symbol;
  int Encodings = 0;
  // The handler captures this, so an object of this type must stay where it was made: in a copy it
  // would still count for the first one.
  TCounted() {
    Symbol.SetBeforeUpdate([this](TQRCodeSymbol*) { ++Encodings; });
  }
};

// An encoder whose filter drops everything but the letter Q.
class TOnlyQ : public TEncoder {
 public:
  // Mode and encoding are ignored, so the filtered text tells whether this encoder ran: "aQbQ"
  // becomes "QQ".
  std::u16string FilterText(const std::u16string& Content, TMode, std::int32_t) override {
    std::u16string Kept;
    for (char16_t C : Content)
      if (C == u'Q') Kept.push_back(C);
    return Kept;
  }
};

}  // namespace

TEST(QRCodeSymbol, FreshObject) {
  TCounted C;
  EXPECT_EQ(C.Symbol.Rows(), 0);
  EXPECT_EQ(C.Symbol.Columns(), 0);
  for (auto [R, Col] : {std::pair{0, 0}, {4, 4}, {-1, -1}, {1000, 3}}) EXPECT_FALSE(C.Symbol.GetIsBlack(R, Col));
  C.Symbol.SetData(u"");
  C.Symbol.SetErrorCorrectionOrdinal(ecoL);
  EXPECT_EQ(C.Encodings, 0) << "unchanged values do not encode";
}

TEST(QRCodeSymbol, GridWithQuietZone) {
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"HELLO");
  // Version 1 has 21 cells a side, and the default quiet zone adds 4 on each side: 21 + 2 * 4 =
  // 29.
  ASSERT_EQ(Symbol.Rows(), 29);
  ASSERT_EQ(Symbol.Columns(), 29);
  EXPECT_EQ(Symbol.FilteredData(), u"HELLO");
  for (int I = 0; I < 29; ++I) {
    // The first and last line of each margin; the symbol itself covers 4 to 24.
    for (int Margin : {0, 3, 25, 28}) {
      EXPECT_FALSE(Symbol.GetIsBlack(Margin, I));
      EXPECT_FALSE(Symbol.GetIsBlack(I, Margin));
    }
  }
  EXPECT_TRUE(Symbol.IsBlack(4, 4)) << "top-left finder corner";
  EXPECT_TRUE(Symbol.IsBlack(4 + 13, 4 + 8)) << "the dark module at column 8, row 13";

  for (int Ignored : {-1, 101}) {
    Symbol.SetQuietZone(Ignored);
    EXPECT_EQ(Symbol.QuietZone(), 4);
  }
  Symbol.SetQuietZone(0);
  EXPECT_EQ(Symbol.Rows(), 21);
  EXPECT_TRUE(Symbol.IsBlack(0, 0));
}

TEST(QRCodeSymbol, UpdateLock) {
  TCounted C;
  C.Symbol.BeginUpdate();
  C.Symbol.BeginUpdate();
  C.Symbol.SetData(u"1");
  // Only closes the inner lock, so nothing is encoded although true is passed.
  C.Symbol.EndUpdate(true);
  EXPECT_EQ(C.Encodings, 0);
  C.Symbol.EndUpdate(true);
  EXPECT_EQ(C.Encodings, 1);
  C.Symbol.EndUpdate(true);  // count already 0: encodes again
  EXPECT_EQ(C.Encodings, 2);
  C.Symbol.EndUpdate(false);
  EXPECT_EQ(C.Encodings, 2);

  // Writes made by the events are stored without another encoding.
  TQRCodeSymbol Symbol;
  int After = 0;
  Symbol.SetBeforeUpdate([](TQRCodeSymbol* S) { S->SetErrorCorrectionOrdinal(ecoH); });
  Symbol.SetAfterUpdate([&](TQRCodeSymbol* S) {
    ++After;
    // Had this write taken effect at once, the grid would have 21 + 2 * 2 = 25 rows, and the event
    // would have run again.
    S->SetQuietZone(2);
  });
  Symbol.SetData(u"12345");
  EXPECT_EQ(After, 1);
  EXPECT_EQ(Symbol.ErrorCorrectionOrdinal(), ecoH);
  EXPECT_EQ(Symbol.QuietZone(), 2);
  EXPECT_EQ(Symbol.Rows(), 29) << "the after-update write waits for the next encoding";
}

TEST(QRCodeSymbol, Registry) {
  TQRCodeSymbol Symbol;
  // Registering beyond the end grows the list and leaves the entries in between null; registering
  // at 1 later fills a gap without growing it.
  Symbol.RegisterEncoder(3, &CreateEncoder<TOnlyQ>);
  ASSERT_EQ(Symbol.Encoders().size(), 4u);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Symbol.Encoders()[static_cast<std::size_t>(I)], nullptr);
  EXPECT_EQ(Symbol.Encoders()[3], &CreateEncoder<TOnlyQ>);
  Symbol.RegisterEncoder(1, &CreateEncoder<TOnlyQ>);
  EXPECT_EQ(Symbol.Encoders()[1], &CreateEncoder<TOnlyQ>);
  EXPECT_EQ(Symbol.Encoders().size(), 4u);

  Symbol.SetData(u"aQbQ");
  EXPECT_EQ(Symbol.FilteredData(), u"aQbQ") << "encoding 0 falls back to TEncoder";
  Symbol.SetEncoding(enISO88591);
  EXPECT_EQ(Symbol.FilteredData(), u"QQ");
  Symbol.SetEncoding(enAlphanumeric);  // empty entry: TEncoder, alphanumeric
  // The same result as above by another way: the alphanumeric set has no lower-case letters, so a
  // and b are dropped.
  EXPECT_EQ(Symbol.FilteredData(), u"QQ");
  Symbol.SetEncoding(10);  // beyond the registry: TEncoder, keeps nothing
  EXPECT_EQ(Symbol.FilteredData(), u"");

  const int RowsBefore = Symbol.Rows();
  // Caught by hand, since the test also looks at what the exception carries.
  try {
    Symbol.SetEncoding(-1);
    ADD_FAILURE() << "no exception";
  } catch (const EListIndexError& E) {
    EXPECT_EQ(E.Said().Kind, TWord::ListIndexOutOfRange);
    EXPECT_EQ(E.Said().Values, (std::vector<std::pair<std::string, std::string>>{{"index", "-1"}}));
  }
  // The refused value is stored all the same, while the grid stays as it was.
  EXPECT_EQ(Symbol.Encoding(), -1);
  EXPECT_EQ(Symbol.Rows(), RowsBefore);
}

TEST(QRCodeSymbol, FailureKeepsThePreviousGrid) {
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"HELLO");
  std::vector<bool> Before;
  for (int R = 0; R < 29; ++R)
    for (int Col = 0; Col < 29; ++Col) Before.push_back(Symbol.GetIsBlack(R, Col));
  int After = 0;
  Symbol.SetAfterUpdate([&](TQRCodeSymbol*) { ++After; });

  // Even version 40 holds fewer than 3000 bytes, so 5000 lower-case letters fit nowhere.
  EXPECT_THROW(Symbol.SetData(std::u16string(5000, u'x')), EQRMatrixTooLarge);
  EXPECT_EQ(Symbol.Data().size(), 5000u) << "the written value stays";
  EXPECT_EQ(Symbol.FilteredData(), u"");
  EXPECT_EQ(After, 0);
  ASSERT_EQ(Symbol.Rows(), 29);
  std::vector<bool> Now;
  for (int R = 0; R < 29; ++R)
    for (int Col = 0; Col < 29; ++Col) Now.push_back(Symbol.GetIsBlack(R, Col));
  EXPECT_EQ(Now, Before);

  // A failed quiet-zone change keeps the grid with the margin it was built
  // with, so Rows and GetIsBlack still agree.
  const TForcedVersionScope Forced(1);
  // With version 1 forced, 5 characters still fit but 30 lower-case letters do not.
  Symbol.SetData(u"HELLO");
  EXPECT_THROW(Symbol.SetData(std::u16string(30, u'x')), EQRMatrixTooLarge);
  // Changing the margin encodes the stored text again, still the 30 letters, so it fails too. The
  // new margin is kept as a property, but the grid still has the old one of 4.
  EXPECT_THROW(Symbol.SetQuietZone(0), EQRMatrixTooLarge);
  EXPECT_EQ(Symbol.QuietZone(), 0);
  EXPECT_EQ(Symbol.Rows(), 29);
  EXPECT_TRUE(Symbol.GetIsBlack(4, 4));
  EXPECT_FALSE(Symbol.GetIsBlack(0, 0));
  EXPECT_FALSE(Symbol.GetIsBlack(28, 28));
  EXPECT_FALSE(Symbol.GetIsBlack(24, 25)) << "column 25 is margin";
}

TEST(QRCodeSymbol, FarCoordinatesAreLight) {
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"far");
  // Taking the quiet zone from INT32_MIN would overflow, so the extremes test the range check
  // itself. Rows() is the first index past the grid.
  for (const std::int32_t Far : {INT32_MIN, INT32_MAX, -1, Symbol.Rows()}) {
    EXPECT_FALSE(Symbol.GetIsBlack(Far, 0));
    EXPECT_FALSE(Symbol.GetIsBlack(0, Far));
  }
}
