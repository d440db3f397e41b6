/*
 * Tests the encoder step by step and as a whole. The steps follow the making of a symbol's bit
 * stream: choose the mode, filter the text, pack it, put mode indicator and character count in
 * front, pad to the data capacity, then split into blocks and interleave them with their
 * error-correction bytes. Failures show in two ways: a step that cannot go on sets the flag read
 * by EncoderError, while Encode throws EQRMatrixTooLarge for text that does not fit.
 */
#include <gtest/gtest.h>

#include "TestGrid.h"
#include "qrcode/EciEncoder.h"
#include "qrcode/Encoder.h"

namespace {

TErrorCorrectionLevel LevelOf(TErrorCorrectionOrdinal Ordinal) {
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Ordinal);
  return Level;
}

// The data codewords of Text in Mode for version Version: mode indicator,
// count, data, terminator and pad bytes, as the encoder's steps build them.
std::vector<int> DataCodewords(const std::u16string& Text, TMode Mode, int Options, int Version,
                               TErrorCorrectionOrdinal Level) {
  TEncoder Encoder;
  TBitArray Data, Stream;
  // The data is packed before the header is written, because in byte mode the count is the number
  // of packed bytes, known only now: 日 is one code unit but three bytes in UTF-8.
  Encoder.AppendDataBits(Text, Mode, Data, Options);
  Encoder.AppendModeIndicator(Mode, Stream);
  Encoder.AppendCharCount(Mode == qmByte ? Data.GetSizeInBytes() : static_cast<int>(Text.size()), Version, Stream,
                          Mode);
  Stream.AppendBitArray(Data);
  const auto V = TVersion::GetVersionForNumber(Version);
  // The capacity is what error correction leaves of the version's codewords, for 1-M 26 - 10 = 16.
  Encoder.FinishDataBits(V->GetTotalCodewords() - V->GetECBlocksForLevel(Level).GetTotalECCodewords(), Stream);
  EXPECT_FALSE(Encoder.EncoderError());
  return BytesOf(Stream);
}

std::u16string Repeat(char16_t C, std::size_t N) { return std::u16string(N, C); }

}  // namespace

TEST(Encoder, SelectModeAndFilter) {
  struct TCase {
    const char* Why;
    std::u16string Text;
    int Options;
    TMode Mode;
    int OptionsAfter;
    std::u16string Filtered;
  };
  const TCase Cases[] = {
      {"digits", u"01234567", enAutomatic, qmNumeric, enAutomatic, u"01234567"},
      {"alphanumeric", u"AC-42", enAutomatic, qmAlphanumeric, enAutomatic, u"AC-42"},
      {"lower case is byte, Latin-1", u"abc", enAutomatic, qmByte, enISO88591, u"abc"},
      {"a code unit above 255 is UTF-8", u"a日", enAutomatic, qmByte, enUTF8, u"a日"},
      {"Latin-1 that reads as Shift JIS is UTF-8 with ECI", u"\u00C4\u00D6\u00DC GmbH", enAutomatic, qmByte,
       enUTF8WithECI, u"\u00C4\u00D6\u00DC GmbH"},
      {"Latin-1 no multi-byte set holds stays", u"caf\u00E9", enAutomatic, qmByte, enISO88591, u"caf\u00E9"},
      {"the empty text is UTF-8", u"", enAutomatic, qmByte, enUTF8, u""},
      {"numeric keeps digits", u"A1B2C3", enNumeric, qmNumeric, enNumeric, u"123"},
      {"alphanumeric drops lower case", u"Ab-c", enAlphanumeric, qmAlphanumeric, enAlphanumeric, u"A-"},
      {"Latin-1 drops code units above 255", u"\u00E9日x", enISO88591, qmByte, enISO88591, u"\u00E9x"},
      {"UTF-8 with mark keeps all", u"日", enUTF8WithMark, qmByte, enUTF8WithMark, u"日"},
      {"an unknown index keeps nothing", u"abc", 7, qmByte, 7, u""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    TEncoder Encoder;
    int Options = C.Options;
    // SelectMode replaces the automatic option with the encoding it settled on, so FilterText has
    // to come after it and take the updated value.
    EXPECT_EQ(Encoder.SelectMode(C.Text, Options), C.Mode);
    EXPECT_EQ(Options, C.OptionsAfter);
    EXPECT_EQ(Encoder.FilterText(C.Text, C.Mode, Options), C.Filtered);
    TQRCode Record;
    // Encode gets the option as the caller gave it, not the resolved one, and must reach the same
    // mode and filtered text by itself.
    EXPECT_EQ(Encoder.Encode(C.Text, C.Options, LevelOf(ecoM), Record), C.Filtered);
    EXPECT_EQ(Record.Mode(), C.Mode);
  }
}

TEST(Encoder, PackingExamples) {
  TEncoder Encoder;
  TBitArray Numeric;
  // Three digits take 10 bits and two left over take 7, so eight digits give 27 bits.
  Encoder.PackNumeric(u"01234567", Numeric);
  EXPECT_EQ(BitString(Numeric),
            "0000001100"
            "0101011001"
            "1000011");  // 012, 345, 67

  TBitArray Alpha;
  // A pair is stored as 45 * first + second in 11 bits: A is 10 and C is 12, giving 462. A single
  // character left over takes 6 bits.
  Encoder.PackAlphanumeric(u"AC-42", Alpha);
  EXPECT_EQ(BitString(Alpha),
            "00111001110"
            "11100111001"
            "000010");  // 462, 1849, 2

  TBitArray Bom;
  // This option puts the three-byte UTF-8 byte order mark in front of the text's own byte.
  Encoder.PackBytes(u"A", Bom, 5);
  EXPECT_EQ(BytesOf(Bom), (std::vector<int>{0xEF, 0xBB, 0xBF, 0x41}));
  EXPECT_FALSE(Encoder.EncoderError());

  // ISO/IEC 18004, 7.4.6: kanji mode example.
  TBitArray Kanji;
  // 点 is 935F in Shift JIS. Less 8140 that is 121F, and 12 * C0 + 1F = D9F in hexadecimal, written
  // in 13 bits. 茗 is E4AA, above the second range's start, so C140 is taken off instead, which
  // gives 1AAA.
  Encoder.PackKanji(u"点茗", Kanji);
  EXPECT_EQ(BitString(Kanji),
            "0110110011111"
            "1101010101010");
  EXPECT_FALSE(Encoder.EncoderError());
}

TEST(Encoder, PackingFaultsSetTheFlagAndStop) {
  struct TCase {
    const char* Why;
    std::function<void(TEncoder&, TBitArray&)> Pack;
    // Groups packed before the fault stay in the stream and the faulty one adds nothing: "ABc"
    // keeps the 11 bits of AB. The count 1024 is the first value too wide for the 10-bit field of
    // numeric mode in version 1.
    int BitsKept;
  };
  const TCase Cases[] = {
      {"alphanumeric stops at a lower-case letter", [](TEncoder& E, TBitArray& B) { E.PackAlphanumeric(u"ABc", B); },
       11},
      {"kanji stops at a character Shift JIS cannot hold",
       [](TEncoder& E, TBitArray& B) { E.PackKanji(u"点\U0001F600", B); }, 13},
      {"kanji stops at an odd last byte", [](TEncoder& E, TBitArray& B) { E.PackKanji(u"点A", B); }, 13},
      {"kanji stops at a code outside the kanji ranges", [](TEncoder& E, TBitArray& B) { E.PackKanji(u"AB点", B); }, 0},
      {"a mode nobody packs", [](TEncoder& E, TBitArray& B) { E.AppendDataBits(u"1", qmECI, B, 0); }, 0},
      {"a count too wide for its field", [](TEncoder& E, TBitArray& B) { E.AppendCharCount(1024, 1, B, qmNumeric); },
       0},
      {"a stream longer than the capacity",
       [](TEncoder& E, TBitArray& B) {
         // 20 bits exceed a capacity of 2 codewords, 16 bits. The stream keeps its length and is
         // not cut to fit.
         B.AppendBits(0, 20);
         E.FinishDataBits(2, B);
       },
       20},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    // Each row has its own encoder, so a flag raised by one row cannot make the next one pass.
    TEncoder Encoder;
    TBitArray Bits;
    C.Pack(Encoder, Bits);
    EXPECT_TRUE(Encoder.EncoderError());
    EXPECT_EQ(Bits.GetSize(), C.BitsKept);
  }
}

// The digits take 4 bits of mode, 10 of count and 27 of data, 41 in all. Four terminator bits and
// three zero bits fill the sixth byte, and ten pad bytes, EC and 11 in turn, bring the stream to
// the 16 codewords of 1-M.
TEST(Encoder, DataCodewordExamples) {
  // ISO/IEC 18004, annex I: 01234567 at 1-M.
  EXPECT_EQ(DataCodewords(u"01234567", qmNumeric, 0, 1, ecoM),
            (std::vector<int>{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                              0x11}));
  // With no text, the mode 0100, an 8-bit count of zero and the 4-bit terminator make exactly two
  // bytes. Padding fills the other 17 of the 19 codewords of 1-L.
  std::vector<int> Empty{0x40, 0x00};
  for (int I = 0; I < 17; ++I) Empty.push_back(I % 2 ? 0x11 : 0xEC);
  EXPECT_EQ(DataCodewords(u"", qmByte, enUTF8, 1, ecoL), Empty);
}

TEST(Encoder, InterleavesVersion5Q) {
  TEncoder Encoder;
  TBitArray Stream;
  // Each data byte equals its own index, so a value in the result tells where it came from.
  for (int I = 0; I < 62; ++I) Stream.AppendBits(I, 8);
  int Data = 0, EC = 0;
  // 62 data bytes over 4 blocks are 15 each with 2 left over, which go to the last two blocks. All
  // blocks have 18 error-correction bytes: 33 - 15 for the short ones and 34 - 16 for the long
  // ones.
  const int ExpectedData[4] = {15, 15, 16, 16};
  for (int B = 0; B < 4; ++B) {
    ASSERT_TRUE(Encoder.BlockSizes(134, 62, 4, B, Data, EC));
    EXPECT_EQ(Data, ExpectedData[B]);
    EXPECT_EQ(EC, 18);
  }
  TBitArray Result;
  Encoder.InterleaveBlocks(Stream, 134, 62, 4, Result);
  EXPECT_FALSE(Encoder.EncoderError());
  const std::vector<int> Bytes = BytesOf(Result);
  ASSERT_EQ(Bytes.size(), 134u);
  // Blocks start at data bytes 0, 15, 30, 46.
  EXPECT_EQ(std::vector<int>(Bytes.begin(), Bytes.begin() + 8), (std::vector<int>{0, 15, 30, 46, 1, 16, 31, 47}));
  // After 15 rounds of four, 60 bytes are out and the first two blocks are used up, so only the
  // long blocks supply the last two data bytes: 30 + 15 = 45 and 46 + 15 = 61.
  EXPECT_EQ(Bytes[60], 45);  // the sixteenth byte of block 3, then of block 4
  EXPECT_EQ(Bytes[61], 61);
  // Then the EC bytes, byte 0 of each block in turn.
  std::vector<TByteArray> Blocks;
  for (int Start : {0, 15, 30, 46}) {
    TByteArray Block;
    for (int I = Start; I < Start + (Start < 30 ? 15 : 16); ++I) Block.push_back(static_cast<std::uint8_t>(I));
    Blocks.push_back(Encoder.MakeECBytes(Block, 18));
  }
  for (std::size_t I = 0; I < 18; ++I)
    for (std::size_t B = 0; B < 4; ++B)
      ASSERT_EQ(Bytes[62 + 4 * I + B], Blocks[B][I]) << "EC byte " << I << " block " << B;

  // Block indices run from 0 to 3. Index 4 returns false and also raises the flag.
  EXPECT_FALSE(Encoder.BlockSizes(134, 62, 4, 4, Data, EC));
  EXPECT_TRUE(Encoder.EncoderError());
}

TEST(Encoder, Capacities) {
  struct TCase {
    const char* Why;
    std::u16string Text;
    TErrorCorrectionOrdinal Level;
    // 0 forces nothing and leaves the version to the encoder.
    int Forced;
    // 0 stands for text that does not fit and must throw.
    int Version;
  };
  // The limits are exact to the bit. 7089 digits at 40-L need 4 + 14 + 23630 = 23648 bits, which
  // is 2956 bytes. 1-H holds 72 bits: 17 digits need 4 + 10 + 57 = 71, while 18 need 74.
  const TCase Cases[] = {
      {"7089 digits", Repeat(u'7', 7089), ecoL, 0, 40},
      {"7090 digits", Repeat(u'7', 7090), ecoL, 0, 0},
      {"4296 alphanumerics", Repeat(u'Z', 4296), ecoL, 0, 40},
      {"4297 alphanumerics", Repeat(u'Z', 4297), ecoL, 0, 0},
      {"2953 Latin-1 bytes", Repeat(u'\u00E9', 2953), ecoL, 0, 40},
      {"2954 Latin-1 bytes", Repeat(u'\u00E9', 2954), ecoL, 0, 0},
      {"17 digits fit 1-H", Repeat(u'1', 17), ecoH, 1, 1},
      {"18 digits do not fit 1-H", Repeat(u'1', 18), ecoH, 1, 0},
      {"18 digits fit 2-H", Repeat(u'1', 18), ecoH, 2, 2},
      {"a forced version larger than needed", u"1", ecoH, 40, 40},
      {"a forced version above 40", u"1", ecoL, 41, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TForcedVersionScope Forced(C.Forced);
    TEncoder Encoder;
    TQRCode Record;
    if (C.Version == 0) {
      try {
        Encoder.Encode(C.Text, 0, LevelOf(C.Level), Record);
        ADD_FAILURE() << "no exception";
      } catch (const EQRMatrixTooLarge& E) {
        EXPECT_STREQ(E.what(), "Trying to store too many bytes");
      }
      EXPECT_EQ(Record.Version(), -1) << "the record stays as constructed";
      EXPECT_EQ(Record.Matrix(), nullptr);
    } else {
      EXPECT_EQ(Encoder.Encode(C.Text, 0, LevelOf(C.Level), Record), C.Text);
      EXPECT_EQ(Record.Version(), C.Version);
      ASSERT_NE(Record.Matrix(), nullptr);
      EXPECT_EQ(Record.Matrix()->Width(), 17 + 4 * C.Version);
      EXPECT_FALSE(Encoder.EncoderError());
      // IsValid is still false after a successful Encode, so version, matrix and error flag serve
      // as the signs of success here.
      EXPECT_FALSE(Record.IsValid()) << "the byte counts stay unset";
    }
  }
}

TEST(Encoder, CountWidthFollowsTheVersion) {
  TEncoder Encoder;
  struct TCase {
    TMode Mode;
    int Widths[3];
  };
  const TCase Cases[] = {
      {qmNumeric, {10, 12, 14}}, {qmAlphanumeric, {9, 11, 13}}, {qmByte, {8, 16, 16}}, {qmKanji, {8, 10, 12}}};
  for (const TCase& C : Cases) {
    int Column = 0;
    // The widths change between versions 9 and 10 and again between 26 and 27. These are the last
    // versions of each range; version 10 below checks the start of the second.
    for (int Version : {9, 26, 40}) {
      EXPECT_EQ(Encoder.CharCountBits(C.Mode, *TVersion::GetVersionForNumber(Version)), C.Widths[Column++])
          << "mode " << C.Mode << " version " << Version;
    }
    EXPECT_EQ(Encoder.CharCountBits(C.Mode, *TVersion::GetVersionForNumber(10)), C.Widths[1]);
  }
}

// An encoder whose mode is no mode of the table.
class TUndefinedModeEncoder : public TEncoder {
 public:
  TMode SelectMode(const std::u16string&, std::int32_t&) override { return static_cast<TMode>(40); }
};

TEST(Encoder, UndefinedModeIsAnEncoderError) {
  TUndefinedModeEncoder Encoder;
  TBitArray Bits;
  // The mode is refused before anything is written, so the stream stays empty.
  Encoder.AppendModeIndicator(static_cast<TMode>(40), Bits);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(Bits.GetSize(), 0);
}

// More error-correction codewords than any QR block: the general path. A
// codeword divisible by the generator is zero at each of its roots.
TEST(Encoder, MakeECBytesBeyondTheTable) {
  int Exp[512], Log[256] = {};
  // The powers of 2 are stored twice in a row, so that a sum of two exponents can be looked up
  // without reducing it modulo 255. The largest sum below is 254 + 234 = 488.
  for (int I = 0, X = 1; I < 255; ++I, X = (X << 1) ^ (X & 0x80 ? 0x11D : 0)) Exp[I] = Exp[I + 255] = X, Log[X] = I;
  // 20 data bytes and 235 check bytes make 255, the full length of a Reed-Solomon codeword over
  // this field.
  for (const int Count : {68, 69, 255 - 20}) {
    SCOPED_TRACE(Count);
    TByteArray Data(20);
    for (std::size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<std::uint8_t>(I * 37 + 11);
    TEncoder Encoder;
    const TByteArray EC = Encoder.MakeECBytes(Data, Count);
    ASSERT_EQ(EC.size(), static_cast<std::size_t>(Count));
    TByteArray Codeword = Data;
    Codeword.insert(Codeword.end(), EC.begin(), EC.end());
    for (int Root = 0; Root < Count; ++Root) {
      int Value = 0;  // Horner's rule at a^Root
      // Multiplying by the root adds Root to the logarithm. Zero has no logarithm, so it is
      // handled apart.
      for (std::uint8_t C : Codeword) Value = (Value == 0 ? 0 : Exp[Log[Value] + Root]) ^ C;
      ASSERT_EQ(Value, 0) << "root " << Root;
    }
  }
}
