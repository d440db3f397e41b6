// Every symbol is decoded by zbar, an independent decoder, and must give
// back exactly the bytes of the filtered text in the encoding used; our own
// grid reader must read the same bytes, and read symbols libqrencode made.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>

#include "qrcode/Encoder.h"
#include "qrcode/EncoderRegistry.h"
#include "qrcode/GridReader.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/SymbolRequest.h"
#include "support/CommandRun.h"
#include "support/JapaneseTexts.h"
#include "support/ZbarDecode.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

// The bytes a decoder must read for Filtered after the mode choice left
// Encoding as it is.
std::string ExpectedBytes(const std::u16string& Filtered, int Encoding) {
  if (Encoding == enUTF8) return UTF16ToUTF8(Filtered);
  if (Encoding == enUTF8WithMark) return "\xEF\xBB\xBF" + UTF16ToUTF8(Filtered);
  std::string Bytes;
  for (char16_t C : Filtered) Bytes.push_back(static_cast<char>(C & 0xFF));
  return Bytes;
}

std::u16string RandomText(const char16_t* Alphabet, std::size_t Length, unsigned Seed) {
  std::mt19937 Random(Seed);
  const std::u16string Letters(Alphabet);
  std::u16string Text;
  for (std::size_t I = 0; I < Length; ++I) Text.push_back(Letters[Random() % Letters.size()]);
  return Text;
}

struct TCase {
  std::string Why;
  std::u16string Text;
  int Encoding = enAutomatic;
  TErrorCorrectionOrdinal Level = ecoM;
  int Forced = 0;
  int QuietZone = 4;
  int Version = 0;  // expected version; 0: the text must not fit
};

void CheckRoundTrip(const TCase& C) {
  SCOPED_TRACE(C.Why);
  const TForcedVersionScope Forced(C.Forced);
  TQRCodeSymbol Symbol;
  Symbol.BeginUpdate();
  Symbol.SetData(C.Text);
  Symbol.SetErrorCorrectionOrdinal(C.Level);
  Symbol.SetEncoding(C.Encoding);
  Symbol.SetQuietZone(C.QuietZone);
  if (C.Version == 0) {
    EXPECT_THROW(Symbol.EndUpdate(true), EQRMatrixTooLarge);
    return;
  }
  Symbol.EndUpdate(true);
  ASSERT_EQ(Symbol.Rows(), 17 + 4 * C.Version + 2 * C.QuietZone);

  TEncoder Encoder;
  int Encoding = C.Encoding;
  Encoder.SelectMode(C.Text, Encoding);
  const std::string Expected = ExpectedBytes(Symbol.FilteredData(), Encoding);
  const auto Decoded = DecodeGrid(Symbol.Rows(), [&](int R, int Col) { return Symbol.GetIsBlack(R, Col); });
  ASSERT_TRUE(Decoded) << "zbar found no symbol";
  EXPECT_EQ(*Decoded, Expected);

  const std::int32_t Side = Symbol.Rows() - 2 * C.QuietZone;
  const TExpected<TGridReading> Read = ReadGrid(
      Side, [&](std::int32_t R, std::int32_t Col) { return Symbol.GetIsBlack(R + C.QuietZone, Col + C.QuietZone); });
  ASSERT_TRUE(Read) << Read.Error();
  EXPECT_EQ(Read->Bytes, *Decoded) << "the grid reader reads what zbar reads";
  EXPECT_EQ(Read->Version, C.Version);
  EXPECT_EQ(Read->Level, C.Level);
  EXPECT_EQ(Read->CorrectedCodewords, 0);
}

std::vector<TCase> Cases() {
  std::vector<TCase> All = {
      {"automatic numeric", u"01234567", enAutomatic, ecoM, 0, 4, 1},
      {"automatic alphanumeric", u"HTTPS://EXAMPLE.COM/A-B", enAutomatic, ecoQ, 0, 4, 2},
      {"automatic Latin-1 with CR LF", u"caf\u00E9\r\nna\u00EFve", enAutomatic, ecoL, 0, 4, 1},
      {"automatic UTF-8, Japanese", u"日本語のテキスト", enAutomatic, ecoH, 0, 4, 3},
      {"automatic UTF-8, emoji", u"ok \U0001F600\U0001F44D", enAutomatic, ecoM, 0, 4, 1},
      {"the empty text", u"", enAutomatic, ecoL, 0, 4, 1},
      {"explicit numeric drops letters", u"A1B2C3", enNumeric, ecoL, 0, 4, 1},
      {"explicit alphanumeric drops lower case", u"Ab-c 12", enAlphanumeric, ecoM, 0, 4, 1},
      {"explicit Latin-1 drops kanji", u"\u00C5ngstr\u00F6m 日", enISO88591, ecoQ, 0, 4, 1},
      {"explicit UTF-8", u"\u00C5日\r\n", enUTF8, ecoH, 0, 4, 1},
      {"explicit UTF-8 with mark", u"\u00C5日", enUTF8WithMark, ecoL, 0, 4, 1},
      {"quiet zone 0", u"NO MARGIN", enAutomatic, ecoM, 0, 0, 1},
      {"7089 digits at 40-L", RandomText(u"0123456789", 7089, 1), enAutomatic, ecoL, 0, 4, 40},
      {"7090 digits", RandomText(u"0123456789", 7090, 1), enAutomatic, ecoL, 0, 4, 0},
      {"4296 alphanumerics at 40-L", RandomText(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 4296, 2), enAutomatic,
       ecoL, 0, 4, 40},
      {"2953 bytes at 40-L", RandomText(u"abcdefghijklmnopqrstuvwxyz\u00E9\u00FF\r\n", 2953, 3), enAutomatic, ecoL, 0,
       4, 40},
      {"2954 bytes", RandomText(u"abcdefghijklmnopqrstuvwxyz", 2954, 3), enAutomatic, ecoL, 0, 4, 0},
      {"60 bytes fill forced 5-Q", RandomText(u"abcdef", 60, 4), enAutomatic, ecoQ, 5, 4, 5},
      {"61 bytes overflow forced 5-Q", RandomText(u"abcdef", 61, 4), enAutomatic, ecoQ, 5, 4, 0},
      {"17 digits fill forced 1-H", u"12345678901234567", enAutomatic, ecoH, 1, 4, 1},
      {"18 digits overflow forced 1-H", u"123456789012345678", enAutomatic, ecoH, 1, 4, 0},
      {"1 forced to 40-H", u"1", enAutomatic, ecoH, 40, 4, 40},
  };
  const TErrorCorrectionOrdinal Levels[4] = {ecoL, ecoM, ecoQ, ecoH};
  for (int Version = 1; Version <= 40; ++Version) {
    const std::string Number = std::to_string(Version);
    All.push_back({"forced version " + Number, u"Version " + std::u16string(Number.begin(), Number.end()), Version % 6,
                   Levels[Version % 4], Version, Version % 2 ? 4 : 0, Version});
  }
  return All;
}

}  // namespace

TEST(RoundTrip, ZbarReadsBackEverySymbol) {
  for (const TCase& C : Cases()) CheckRoundTrip(C);
}

namespace {

// A registered encoder that selects kanji mode and keeps what Shift JIS
// can hold as double-byte kanji.
class TKanjiEncoder : public TEncoder {
 public:
  TMode SelectMode(const std::u16string&, std::int32_t&) override { return qmKanji; }
  std::u16string FilterText(const std::u16string& Content, TMode, std::int32_t) override {
    std::u16string Kept;
    for (char16_t C : Content)
      if (UTF16ToShiftJIS(std::u16string(1, C)).Bytes.size() == 2) Kept.push_back(C);
    return Kept;
  }
};

}  // namespace

TEST(RoundTrip, KanjiModeThroughARegisteredEncoder) {
  TQRCodeSymbol Symbol;
  Symbol.RegisterEncoder(6, &CreateEncoder<TKanjiEncoder>);
  Symbol.BeginUpdate();
  Symbol.SetData(u"点茗 and 漢字テスト");
  Symbol.SetEncoding(6);
  Symbol.EndUpdate(true);
  EXPECT_EQ(Symbol.FilteredData(), u"点茗漢字テスト");
  const auto Decoded = DecodeGrid(Symbol.Rows(), [&](int R, int C) { return Symbol.GetIsBlack(R, C); });
  ASSERT_TRUE(Decoded);
  // With binary output the decoder hands kanji back as their Shift JIS bytes.
  EXPECT_EQ(*Decoded, UTF16ToShiftJIS(Symbol.FilteredData()).Bytes);
  const TExpected<TGridReading> Read =
      ReadGrid(Symbol.Rows() - 8, [&](std::int32_t R, std::int32_t C) { return Symbol.GetIsBlack(R + 4, C + 4); });
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->Bytes, *Decoded);
  ASSERT_EQ(Read->Segments.size(), 1u);
  EXPECT_EQ(Read->Segments[0].Mode, qmKanji);
  EXPECT_EQ(Read->Segments[0].Count, 7);
}

// Symbols of another encoder, libqrencode's command-line tool, as a black
// box: its ASCII picture ("##" dark, two blanks light, a margin of blanks)
// read back by our grid reader.
TEST(RoundTrip, GridReaderReadsLibqrencodeSymbols) {
  struct TSample {
    const char* Options;
    std::string Text;
  };
  const TSample Samples[] = {
      {"-l L", "https://example.com/qr?id=42"}, {"-l H", "0123456789012345678901234567890"},
      {"-l Q -v 7", "HELLO WORLD 2026"},        {"-l M -8", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
      {"-l M -v 27", std::string(500, 'x')},
  };
  for (const TSample& S : Samples) {
    SCOPED_TRACE(S.Options);
    const std::string Command = std::string("qrencode -t ASCII -m 0 ") + S.Options + " \"$(printf '" + S.Text + "')\"";
    std::istringstream Printed(RunCommand(Command).Output);
    std::vector<std::string> Rows;
    for (std::string Row; std::getline(Printed, Row);) {
      while (!Row.empty() && Row.back() == '\r') Row.pop_back();
      if (!Row.empty()) Rows.push_back(Row);
    }
    ASSERT_FALSE(Rows.empty()) << "is qrencode installed?";
    const auto Side = static_cast<std::int32_t>(Rows.size());
    const TExpected<TGridReading> Read = ReadGrid(Side, [&](std::int32_t R, std::int32_t C) {
      return Rows[static_cast<std::size_t>(R)].substr(static_cast<std::size_t>(2 * C), 2) == "##";
    });
    ASSERT_TRUE(Read) << Read.Error();
    EXPECT_EQ(Read->Bytes, RunCommand("printf '" + S.Text + "'").Output);
  }
}

// Encoding 6 mixes numeric, alphanumeric, Shift JIS byte and kanji
// segments; zbar reads it as the text's Shift JIS bytes, and so does the
// grid reader.
TEST(RoundTrip, JapaneseSmallestReadsAsShiftJis) {
  const std::u16string Texts[] = {u"〒105-0011 東京都港区芝公園4丁目2-8", u"品番 QR-42 ｶﾀｶﾅ ABC-123 図面第3版",
                                  u"https://example.com/製品/12345", u"0123456789012345日本語", u"漢字"};
  for (const std::u16string& Text : Texts) {
    SCOPED_TRACE(UTF16ToUTF8(Text));
    TQRCodeSymbol Symbol;
    Symbol.BeginUpdate();
    PrepareEncoding(Symbol, enJapaneseSmallest);
    Symbol.SetData(Text);
    Symbol.EndUpdate(true);
    const std::string Expected = UTF16ToShiftJIS(Text).Bytes;
    const auto Decoded = DecodeGrid(Symbol.Rows(), [&](int R, int C) { return Symbol.GetIsBlack(R, C); });
    ASSERT_TRUE(Decoded) << "zbar found no symbol";
    EXPECT_EQ(*Decoded, Expected);
    const TExpected<TGridReading> Read =
        ReadGrid(Symbol.Rows() - 8, [&](std::int32_t R, std::int32_t C) { return Symbol.GetIsBlack(R + 4, C + 4); });
    ASSERT_TRUE(Read);
    EXPECT_EQ(Read->Bytes, Expected);
  }
}

// What a reader shows: zbar, left to its own character set rules (the ECI
// decides, else it guesses), shows every text of encodings 6 and 7 as
// typed, look-alikes and characters outside code page 932 included. For
// encoding 0 the count is printed: without an ECI a reader may guess wrong.
TEST(RoundTrip, ReadersShowJapaneseTextsAsTyped) {
  const std::int32_t Encodings[] = {enAutomatic, enJapaneseSmallest, enUTF8WithECI};
  std::size_t Shown[3] = {0, 0, 0};
  for (const std::u16string& Text : JapaneseTexts()) {
    SCOPED_TRACE(UTF16ToUTF8(Text));
    for (std::size_t E = 0; E < 3; ++E) {
      const auto Symbol = MakeSymbol({.Text = Text, .Level = ecoM, .Encoding = Encodings[E]});
      const auto Decoded = DecodeGrid(
          Symbol->Rows(), [&](int R, int C) { return Symbol->GetIsBlack(R, C); }, 4, 3, TZbarData::Text);
      ASSERT_TRUE(Decoded) << "zbar found no symbol";
      if (*Decoded == UTF16ToUTF8(Text))
        ++Shown[E];
      else if (E > 0)
        ADD_FAILURE() << "encoding " << Encodings[E] << " shown as " << *Decoded;
    }
  }
  std::printf("zbar shows %zu texts as typed: encoding 0 %zu, encoding 6 %zu, encoding 7 %zu\n", JapaneseTexts().size(),
              Shown[0], Shown[1], Shown[2]);
}
