#include <gtest/gtest.h>

#include <functional>

#include "qrcode/EncoderRegistry.h"
#include "qrcode/QRCodeSymbol.h"
#include "text/ShiftJIS.h"

namespace {

// The modes each character may go to, by the standard's mode rules.
std::vector<TMode> Allowed(char16_t C) {
  std::vector<TMode> Modes;
  if (C >= u'0' && C <= u'9') Modes.push_back(qmNumeric);
  if (TEncoder::AlphanumericValue(C) >= 0) Modes.push_back(qmAlphanumeric);
  Modes.push_back(qmByte);
  const std::string Bytes = UTF16ToShiftJIS(std::u16string(1, C)).Bytes;
  if (Bytes.size() == 2) {
    const int Code = (static_cast<unsigned char>(Bytes[0]) << 8) | static_cast<unsigned char>(Bytes[1]);
    if ((Code >= 0x8140 && Code <= 0x9FFC) || (Code >= 0xE040 && Code <= 0xEBBF)) Modes.push_back(qmKanji);
  }
  return Modes;
}

// The fewest bits over every assignment of modes to characters, runs of one
// mode taken as one segment.
std::int32_t ExhaustiveMinimum(const std::u16string& Text, std::int32_t Version) {
  std::int32_t Best = INT32_MAX;
  std::vector<TMode> Chosen(Text.size());
  std::function<void(std::size_t)> Try = [&](std::size_t I) {
    if (I == Text.size()) {
      std::vector<TSegmentPlan> Segments;
      for (std::size_t J = 0; J < Text.size(); ++J) {
        if (Segments.empty() || Segments.back().Mode != Chosen[J]) Segments.push_back({Chosen[J], J, 0});
        ++Segments.back().Length;
      }
      Best = std::min(Best, SegmentBits(Text, Segments, Version));
      return;
    }
    for (TMode M : Allowed(Text[I])) {
      Chosen[I] = M;
      Try(I + 1);
    }
  };
  Try(0);
  return Best;
}

std::unique_ptr<TQRCodeSymbol> Encoded(const std::u16string& Text, std::int32_t Encoding) {
  auto Symbol = std::make_unique<TQRCodeSymbol>();
  Symbol->BeginUpdate();
  PrepareEncoding(*Symbol, Encoding);
  Symbol->SetData(Text);
  Symbol->EndUpdate(true);
  return Symbol;
}

}  // namespace

TEST(JapaneseEncoder, FewestBitsEqualAnExhaustiveSearch) {
  const std::u16string Texts[] = {u"A1日本2B",        u"0123ABCD日本語", u"ｶﾀｶﾅ123abc",      u"第3版 ISO18004",
                                  u"東京都港区1-2-3", u"ABC123456789",   u"品番QR-42の図面", u"7日12時30分"};
  for (const std::u16string& Text : Texts)
    for (std::int32_t Version : {1, 10, 27}) {
      SCOPED_TRACE(std::to_string(Version));
      std::int32_t Bits = 0;
      const std::vector<TSegmentPlan> Plan = PlanSegments(Text, Version, &Bits);
      EXPECT_EQ(Bits, ExhaustiveMinimum(Text, Version));
      EXPECT_EQ(SegmentBits(Text, Plan, Version), Bits) << "the plan has the bits it says";
      std::size_t Covered = 0;
      for (const TSegmentPlan& S : Plan) {
        EXPECT_EQ(S.Start, Covered) << "segments in order, without gaps";
        Covered += S.Length;
      }
      EXPECT_EQ(Covered, Text.size());
    }
}

TEST(JapaneseEncoder, SegmentsByTheModeRules) {
  struct TCase {
    std::u16string Text;
    std::vector<TSegmentPlan> Segments;
  };
  const TCase Cases[] = {
      // Digits pack densest as digits; kanji in 13 bits beat 16 in byte mode.
      {u"12345678901234567890", {{qmNumeric, 0, 20}}},
      {u"日本語", {{qmKanji, 0, 3}}},
      // 5 capitals: 28 data bits in alphanumeric against 40 in byte mode.
      {u"HELLO日本語の文字", {{qmAlphanumeric, 0, 5}, {qmKanji, 5, 6}}},
      // Two lower-case letters and two kanji: one byte segment (4 + 8 + 48)
      // costs less than byte and kanji (4 + 8 + 16 + 4 + 8 + 26).
      {u"ab日本", {{qmByte, 0, 4}}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(PlanSegments(C.Text, 1), C.Segments);
}

TEST(JapaneseEncoder, SmallerVersionsAndTheFallback) {
  // Japanese packs smaller than UTF-8 bytes.
  const std::u16string Address = u"〒105-0011 東京都港区芝公園4丁目2-8 東京タワー 受付 電話03-3433-5111";
  EXPECT_LT(Encoded(Address, enJapaneseSmallest)->Rows(), Encoded(Address, enAutomatic)->Rows());
  // What code page 932 cannot hold, also as a look-alike only (U+00A5 is
  // no backslash, U+2014 no U+2015), or only among code page 932's own
  // additions to JIS X 0208, is encoded exactly as encoding 7 does.
  for (const char16_t* Text : {u"emoji \U0001F600 日本", u"Ελληνικά", u"caf\u00E9", u"価格 \u00A51,200",
                               u"工期\u20146月", u"①番出口", u"髙橋様"}) {
    const auto Japanese = Encoded(Text, enJapaneseSmallest), Automatic = Encoded(Text, enUTF8WithECI);
    ASSERT_EQ(Japanese->Rows(), Automatic->Rows());
    for (std::int32_t R = 0; R < Japanese->Rows(); ++R)
      for (std::int32_t C = 0; C < Japanese->Columns(); ++C)
        ASSERT_EQ(Japanese->GetIsBlack(R, C), Automatic->GetIsBlack(R, C));
    EXPECT_EQ(Japanese->FilteredData(), Automatic->FilteredData());
  }
}
