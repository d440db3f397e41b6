/*
 * Turns text into a complete symbol in one run of Encode, which settles the mode, filters the
 * text, packs it into bits, picks a version, pads, adds error correction, interleaves and has a
 * mask chosen. SelectMode, FilterText, AppendDataBits and PackSegments are virtual, so a subclass
 * can replace a stage while Encode keeps the order. FGuessProof, set in SelectMode, must reach
 * FilterText and Encode unchanged, because it switches both to UTF-8 with ECI. Text that does not
 * fit raises EQRMatrixTooLarge, while internal mismatches set the error flag and let the work run
 * on.
 */
#include "qrcode/Encoder.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "qrcode/ByteMatrix.h"
#include "qrcode/EciEncoder.h"
#include "qrcode/MaskPenalty.h"
#include "qrcode/ModeTable.h"
#include "qrcode/ReedSolomon.h"
#include "text/ReaderGuess.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

constexpr std::uint8_t PadBytes[2] = {0xEC, 0x11};

// Far beyond any symbol's capacity, far below what overflows a bit count.
constexpr std::size_t MaxFilteredLength = std::size_t{1} << 24;
// The most characters a symbol holds with this class's packing: 7089 digits
// at version 40-L (every mode packs a code unit in 10/3 bits or more).
constexpr std::size_t MaxPackedLength = 7089;

}  // namespace

std::int32_t TEncoder::AlphanumericValue(char16_t Code) { return AlphanumericValueOf(Code); }

// Tries the densest packing first: digits cost 10/3 bits each, alphanumeric characters 5.5, bytes
// 8. A text of digits also passes the alphanumeric test, so the order of the tests matters.
// EncodeOptions is rewritten only when the automatic choice ends in byte mode, since the later
// steps need to know which bytes to make.
TMode TEncoder::SelectMode(const std::u16string& Content, std::int32_t& EncodeOptions) {
  // An encoder can be used for several texts, so the result of an earlier automatic choice must
  // not leak into this one.
  FGuessProof = false;
  if (EncodeOptions != enAutomatic) {
    if (EncodeOptions == enNumeric) return qmNumeric;
    if (EncodeOptions == enAlphanumeric) return qmAlphanumeric;
    return qmByte;
  }
  // all_of is true for an empty range, so without the test for emptiness an empty text would
  // become numeric; as it stands it falls through to byte mode and UTF-8.
  if (!Content.empty() && std::all_of(Content.begin(), Content.end(), IsDigit)) return qmNumeric;
  if (!Content.empty() &&
      std::all_of(Content.begin(), Content.end(), [](char16_t C) { return AlphanumericValue(C) >= 0; }))
    return qmAlphanumeric;
  if (!Content.empty() && std::all_of(Content.begin(), Content.end(), [](char16_t C) { return C <= 255; })) {
    std::string Latin1(Content.size(), '\0');
    std::transform(Content.begin(), Content.end(), Latin1.begin(), [](char16_t C) { return static_cast<char>(C); });
    // Bytes a reader would show as Shift JIS, Big5 or UTF-8 go as UTF-8
    // with the designator that says so: ÄÖÜ would read ﾄﾖﾜ.
    FGuessProof = ReadersMayTakeAsMultiByte(Latin1);
    EncodeOptions = FGuessProof ? enUTF8WithECI : enISO88591;
    return qmByte;
  }
  EncodeOptions = enUTF8;
  return qmByte;
}

namespace {

// Whether FilterText keeps C in Mode: the rule written once, for the filter
// and for the count of a text too long to be worth a filtered copy.
// GuessProof: the automatic choice of UTF-8 with ECI, which keeps all.
bool KeptCharacter(char16_t C, TMode Mode, std::int32_t EncodeOptions, bool GuessProof) {
  switch (Mode) {
    case qmNumeric: return IsDigit(C);
    case qmAlphanumeric: return AlphanumericValueOf(C) >= 0;
    case qmByte:
      if (EncodeOptions == enISO88591) return C <= 255;
      return EncodeOptions == enUTF8 || EncodeOptions == enUTF8WithMark || GuessProof;
    default: return false;
  }
}

// Whether FilterText would keep more than Limit characters of Content;
// stops counting there.
bool KeepsMoreThan(const std::u16string& Content, TMode Mode, std::int32_t EncodeOptions, bool GuessProof,
                   std::size_t Limit) {
  std::size_t Kept = 0;
  for (char16_t C : Content)
    if (KeptCharacter(C, Mode, EncodeOptions, GuessProof) && ++Kept > Limit) return true;
  return false;
}

}  // namespace

std::u16string TEncoder::FilterText(const std::u16string& Content, TMode Mode, std::int32_t EncodeOptions) {
  // Encoding 7 passed in by the caller leaves FGuessProof false, so only the automatic choice
  // keeps every character here.
  const bool GuessProof = FGuessProof && EncodeOptions == enUTF8WithECI;
  if (Mode == qmByte && (EncodeOptions == enUTF8 || EncodeOptions == enUTF8WithMark || GuessProof)) return Content;
  std::u16string Result;
  Result.reserve(Content.size());
  std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result),
               [&](char16_t C) { return KeptCharacter(C, Mode, EncodeOptions, GuessProof); });
  return Result;
}

// Writes the packed characters alone; Encode puts the mode indicator and the count in front once
// the size of these bits has settled the version.
void TEncoder::AppendDataBits(const std::u16string& Content, TMode Mode, TBitArray& Bits, std::int32_t EncodeOptions) {
  switch (Mode) {
    case qmNumeric: PackNumeric(Content, Bits); break;
    case qmAlphanumeric: PackAlphanumeric(Content, Bits); break;
    case qmByte: PackBytes(Content, Bits, EncodeOptions); break;
    case qmKanji: PackKanji(Content, Bits); break;
    default: SetEncoderError(); break;
  }
}

// Content must be digits only, as FilterText leaves it in numeric mode. The widths fit the largest
// group of each size: 999 in 10 bits, 99 in 7, 9 in 4. "1234567" becomes 123, 456 and 7, which is
// 10 + 10 + 4 = 24 bits.
void TEncoder::PackNumeric(const std::u16string& Content, TBitArray& Bits) {
  const std::size_t Length = Content.size();
  std::size_t I = 0;
  while (I < Length) {
    const std::int32_t D1 = Content[I] - u'0';
    if (I + 2 < Length) {
      Bits.AppendBits(D1 * 100 + (Content[I + 1] - u'0') * 10 + (Content[I + 2] - u'0'), 10);
      I += 3;
    } else if (I + 1 < Length) {
      Bits.AppendBits(D1 * 10 + (Content[I + 1] - u'0'), 7);
      I += 2;
    } else {
      Bits.AppendBits(D1, 4);
      ++I;
    }
  }
}

void TEncoder::PackAlphanumeric(const std::u16string& Content, TBitArray& Bits) {
  const std::size_t Length = Content.size();
  std::size_t I = 0;
  while (I < Length) {
    const std::int32_t Code1 = AlphanumericValue(Content[I]);
    if (Code1 == -1) {
      SetEncoderError();
      return;
    }
    if (I + 1 < Length) {
      const std::int32_t Code2 = AlphanumericValue(Content[I + 1]);
      if (Code2 == -1) {
        SetEncoderError();
        return;
      }
      // The pair is a two-digit number in base 45, at most 44 * 45 + 44 = 2024, which 11 bits
      // hold. "QR" gives 26 * 45 + 27 = 1197.
      Bits.AppendBits(Code1 * 45 + Code2, 11);
      I += 2;
    } else {
      Bits.AppendBits(Code1, 6);
      ++I;
    }
  }
}

void TEncoder::PackBytes(const std::u16string& Content, TBitArray& Bits, std::int32_t EncodeOptions) {
  std::string Bytes;
  if (EncodeOptions == enISO88591) {
    Bytes.reserve(Content.size());
    for (char16_t C : Content) Bytes.push_back(static_cast<char>(C & 0xFF));
  } else if (EncodeOptions == enUTF8) {
    Bytes = UTF16ToUTF8(Content);
  } else if (EncodeOptions == enUTF8WithMark) {
    Bytes = "\xEF\xBB\xBF" + UTF16ToUTF8(Content);
  }
  Bits.Reserve(Bits.GetSize() + static_cast<int>(std::min<std::size_t>(Bytes.size(), 1 << 27)) * 8);
  for (char B : Bytes) Bits.AppendBits(static_cast<std::uint8_t>(B), 8);
}

// Converts the whole text first, then reads the bytes in pairs, so a single-byte character shows
// up as a code outside the kanji ranges or, at the end, as a leftover byte. Bits appended before
// an error stay in Bits.
void TEncoder::PackKanji(const std::u16string& Content, TBitArray& Bits) {
  const TShiftJISResult ShiftJIS = UTF16ToShiftJIS(Content);
  const std::string& Bytes = ShiftJIS.Bytes;
  std::size_t I = 0;
  for (; I + 1 < Bytes.size(); I += 2) {
    const std::int32_t Code = (static_cast<std::uint8_t>(Bytes[I]) << 8) | static_cast<std::uint8_t>(Bytes[I + 1]);
    if (!IsKanjiCode(static_cast<std::uint32_t>(Code))) {
      SetEncoderError();
      return;
    }
    Bits.AppendBits(static_cast<std::int32_t>(KanjiValueOf(static_cast<std::uint32_t>(Code))), 13);
  }
  // A byte without a partner, or a character Shift JIS cannot hold, is as
  // invalid as a code outside the kanji ranges.
  if (I < Bytes.size() || !ShiftJIS.Complete) SetEncoderError();
}

void TEncoder::AppendModeIndicator(TMode Mode, TBitArray& Bits) {
  // A subclass may return any byte as its mode; one outside the table is no mode.
  if (Mode > qmHanzi) {
    SetEncoderError();
    return;
  }
  Bits.AppendBits(static_cast<std::int32_t>(ModeTable[Mode].Indicator), 4);
}

// The width grows with the version: byte mode takes 8 bits up to version 9 and 16 from version 10.
// This is why Encode has to choose a version twice.
std::int32_t TEncoder::CharCountBits(TMode Mode, const TVersion& Version) const {
  return CountBitsOf(Mode, Version.VersionNumber());
}

void TEncoder::AppendCharCount(std::int32_t Count, std::int32_t VersionNum, TBitArray& Bits, TMode Mode) {
  // The lookup puts a forced version in place of VersionNum, so the count gets the width of the
  // version that is really built.
  const std::unique_ptr<TVersion> Version = TVersion::GetVersionForNumber(VersionNum);
  if (!Version) {
    SetEncoderError();
    return;
  }
  const std::int32_t NumBits = CharCountBits(Mode, *Version);
  if (static_cast<std::int64_t>(Count) > (std::int64_t{1} << NumBits) - 1) {
    SetEncoderError();
    return;
  }
  Bits.AppendBits(Count, NumBits);
}

// With 19 data codewords (152 bits) and 41 bits of content, four zero bits make 45, three more
// align to 48, and 13 pad bytes fill the rest, beginning and ending with 0xEC. Too many bits set
// the error flag and leave Bits as it was.
void TEncoder::FinishDataBits(std::int32_t NumDataBytes, TBitArray& Bits) {
  const std::int32_t Capacity = NumDataBytes * 8;
  if (Bits.GetSize() > Capacity) {
    SetEncoderError();
    return;
  }
  // Near a full symbol the terminator is cut short, even to nothing, rather than pushing the
  // stream past its capacity.
  for (int I = 0; I < 4 && Bits.GetSize() < Capacity; ++I) Bits.AppendBit(false);
  const std::int32_t Remainder = Bits.GetSize() % 8;
  if (Remainder != 0) Bits.AppendBits(0, 8 - Remainder);
  const std::int32_t NumPadBytes = NumDataBytes - Bits.GetSizeInBytes();
  for (std::int32_t I = 0; I < NumPadBytes; ++I) Bits.AppendBits(PadBytes[I % 2], 8);
  if (Bits.GetSize() != Capacity) SetEncoderError();
}

// Derives the split from the totals instead of taking it from the version table: the remainder of
// the division is the number of blocks one byte longer, and the shorter blocks come first. Version
// 5 at level Q has 134 codewords, 62 of them data, in 4 blocks: 134 % 4 = 2, so blocks 0 and 1
// carry 15 data bytes, blocks 2 and 3 carry 16, and each has 18 EC bytes.
bool TEncoder::BlockSizes(std::int32_t NumTotalBytes, std::int32_t NumDataBytes, std::int32_t NumRSBlocks,
                          std::int32_t BlockID, std::int32_t& NumDataBytesInBlock, std::int32_t& NumECBytesInBlock) {
  if (BlockID >= NumRSBlocks || NumRSBlocks <= 0) {
    SetEncoderError();
    return false;
  }
  const std::int32_t NumRSBlocksInGroup2 = NumTotalBytes % NumRSBlocks;
  const std::int32_t NumRSBlocksInGroup1 = NumRSBlocks - NumRSBlocksInGroup2;
  const std::int32_t NumTotalBytesInGroup1 = NumTotalBytes / NumRSBlocks;
  const std::int32_t NumTotalBytesInGroup2 = NumTotalBytesInGroup1 + 1;
  const std::int32_t NumDataBytesInGroup1 = NumDataBytes / NumRSBlocks;
  const std::int32_t NumDataBytesInGroup2 = NumDataBytesInGroup1 + 1;
  const std::int32_t NumECBytesInGroup1 = NumTotalBytesInGroup1 - NumDataBytesInGroup1;
  const std::int32_t NumECBytesInGroup2 = NumTotalBytesInGroup2 - NumDataBytesInGroup2;
  if (NumECBytesInGroup1 != NumECBytesInGroup2 || NumRSBlocksInGroup1 + NumRSBlocksInGroup2 != NumRSBlocks ||
      (NumDataBytesInGroup1 + NumECBytesInGroup1) * NumRSBlocksInGroup1 +
              (NumDataBytesInGroup2 + NumECBytesInGroup2) * NumRSBlocksInGroup2 !=
          NumTotalBytes) {
    SetEncoderError();
    return false;
  }
  if (BlockID < NumRSBlocksInGroup1) {
    NumDataBytesInBlock = NumDataBytesInGroup1;
    NumECBytesInBlock = NumECBytesInGroup1;
  } else {
    NumDataBytesInBlock = NumDataBytesInGroup2;
    NumECBytesInBlock = NumECBytesInGroup2;
  }
  return true;
}

// The codewords are the remainder of dividing the data, taken as a polynomial over the 256-element
// field, by a generator of degree NumECBytes. Zero or a negative count gives an empty array.
TByteArray TEncoder::MakeECBytes(const TByteArray& DataBytes, std::int32_t NumECBytes) {
  TByteArray EC(static_cast<std::size_t>(std::max(NumECBytes, 0)), 0);
  if (NumECBytes <= 0) return EC;
  if (NumECBytes <= MaxTableECBytes) {
    QRReedSolomonRemainder(DataBytes.data(), static_cast<int>(DataBytes.size()), NumECBytes, EC.data());
    return EC;
  }
  // More codewords than any QR block has: the field and its polynomials.
  const std::unique_ptr<TGenericGF> Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder(*Field);
  TIntegerArray ToEncode(DataBytes.begin(), DataBytes.end());
  ToEncode.resize(DataBytes.size() + EC.size(), 0);
  Encoder.Encode(ToEncode, NumECBytes);
  for (std::size_t I = 0; I < EC.size(); ++I) EC[I] = static_cast<std::uint8_t>(ToEncode[DataBytes.size() + I]);
  return EC;
}

// Works in two passes, since the columns can be read only when every block exists. Spreading the
// blocks means that damage to one spot of the symbol hits several of them a little instead of one
// heavily. Bits must already be padded to NumDataBytes by FinishDataBits.
void TEncoder::InterleaveBlocks(const TBitArray& Bits, std::int32_t NumTotalBytes, std::int32_t NumDataBytes,
                                std::int32_t NumRSBlocks, TBitArray& Result) {
  if (Bits.GetSizeInBytes() != NumDataBytes) {
    SetEncoderError();
    return;
  }
  std::int32_t DataBytesOffset = 0;
  std::size_t MaxNumDataBytes = 0;
  std::size_t MaxNumECBytes = 0;
  std::vector<TBlockPair> Blocks;
  Blocks.reserve(static_cast<std::size_t>(std::max(NumRSBlocks, 0)));
  for (std::int32_t I = 0; I < NumRSBlocks; ++I) {
    std::int32_t NumDataBytesInBlock = 0;
    std::int32_t NumECBytesInBlock = 0;
    if (!BlockSizes(NumTotalBytes, NumDataBytes, NumRSBlocks, I, NumDataBytesInBlock, NumECBytesInBlock)) break;
    TByteArray DataBytes(static_cast<std::size_t>(NumDataBytesInBlock));
    Bits.ToBytes(8 * DataBytesOffset, DataBytes, 0, NumDataBytesInBlock);
    TByteArray ECBytes = MakeECBytes(DataBytes, NumECBytesInBlock);
    MaxNumDataBytes = std::max(MaxNumDataBytes, DataBytes.size());
    MaxNumECBytes = std::max(MaxNumECBytes, ECBytes.size());
    Blocks.emplace_back(std::move(DataBytes), std::move(ECBytes));
    DataBytesOffset += NumDataBytesInBlock;
  }
  // BlockSizes takes the number of longer blocks from the total, not from the data count. Only if
  // both leave the same remainder do the blocks add up to NumDataBytes; otherwise nothing is
  // appended to Result.
  if (NumDataBytes != DataBytesOffset) {
    SetEncoderError();
    return;
  }
  // Shorter blocks run out one column early, and the size test skips them there. For version 5 at
  // level Q, columns 0 to 14 take four bytes each and column 15 takes two, 62 in all; the 18 EC
  // columns add 72 to reach 134.
  for (std::size_t I = 0; I < MaxNumDataBytes; ++I)
    for (const TBlockPair& Block : Blocks)
      if (I < Block.GetDataBytes().size()) Result.AppendBits(Block.GetDataBytes()[I], 8);
  for (std::size_t I = 0; I < MaxNumECBytes; ++I)
    for (const TBlockPair& Block : Blocks)
      if (I < Block.GetErrorCorrectionBytes().size()) Result.AppendBits(Block.GetErrorCorrectionBytes()[I], 8);
  if (NumTotalBytes != Result.GetSizeInBytes()) SetEncoderError();
}

std::u16string TEncoder::Encode(const std::u16string& Content, std::int32_t EncodeOptions,
                                const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode) {
  // Mode and filtered text.
  TMode Mode = SelectMode(Content, EncodeOptions);
  // No symbol holds more than 7089 characters as this class packs them (a
  // subclass may pack its own way: for it only the bound of the bit counts
  // holds); a longer text is refused before any packing, and one far longer
  // (a pasted file) before it is copied whole.
  const bool Packed = typeid(*this) == typeid(TEncoder);
  if (Packed && Content.size() > MaxPackedLength &&
      KeepsMoreThan(Content, Mode, EncodeOptions, FGuessProof, MaxPackedLength))
    throw EQRMatrixTooLarge();
  std::u16string Result = FilterText(Content, Mode, EncodeOptions);
  if (Result.size() > (Packed ? MaxPackedLength : MaxFilteredLength)) throw EQRMatrixTooLarge();

  TBitArray HeaderAndDataBits;
  std::unique_ptr<TVersion> Version;
  if (FGuessProof) {
    PackUTF8WithECI(*this, Result, ECLevel, HeaderAndDataBits, Version, Mode);
  } else if (!PackSegments(Result, ECLevel, HeaderAndDataBits, Version, Mode)) {
    TBitArray DataBits;
    TBitArray HeaderBits;
    DataBits.Reserve(static_cast<int>(std::min<std::size_t>(Content.size(), 1 << 20)) * 8);
    AppendDataBits(Result, Mode, DataBits, EncodeOptions);
    AppendModeIndicator(Mode, HeaderBits);

    // Version: a provisional choice with version 1's count width, then the
    // final one with the provisional version's width.
    const std::unique_ptr<TVersion> First = TVersion::GetVersionForNumber(1);
    if (!First) throw EQRMatrixTooLarge();
    // Byte mode at level L shows the need for two steps: 231 bytes give 4 + 8 + 1848 = 1860 bits,
    // or 233 bytes, one more than version 9 holds. Version 10 is provisional, its count takes 16
    // bits, and the second choice works with 1868 bits.
    const std::int32_t ProvisionalBits = CharCountBits(Mode, *First) + HeaderBits.GetSize() + DataBits.GetSize();
    const std::unique_ptr<TVersion> Provisional = TVersion::ChooseVersion(ProvisionalBits, ECLevel);
    if (!Provisional) throw EQRMatrixTooLarge();
    const std::int32_t BitsNeeded = CharCountBits(Mode, *Provisional) + HeaderBits.GetSize() + DataBits.GetSize();
    Version = TVersion::ChooseVersion(BitsNeeded, ECLevel);
    if (!Version) throw EQRMatrixTooLarge();

    // Codeword stream.
    HeaderAndDataBits.Reserve(8 * Version->GetTotalCodewords());
    HeaderAndDataBits.AppendBitArray(HeaderBits);
    // Byte mode counts bytes, not characters: "€" is one code unit but three bytes in UTF-8. The
    // other modes count characters.
    const std::int32_t NumLetters =
        Mode == qmByte ? DataBits.GetSizeInBytes() : static_cast<std::int32_t>(Result.size());
    AppendCharCount(NumLetters, Version->VersionNumber(), HeaderAndDataBits, Mode);
    HeaderAndDataBits.AppendBitArray(DataBits);
  }
  if (!Version) throw EQRMatrixTooLarge();

  const TECBlocks& ECBlocks = Version->GetECBlocksForLevel(ECLevel);
  const std::int32_t NumDataBytes = Version->GetTotalCodewords() - ECBlocks.GetTotalECCodewords();
  FinishDataBits(NumDataBytes, HeaderAndDataBits);

  TBitArray FinalBits;
  FinalBits.Reserve(8 * Version->GetTotalCodewords());
  InterleaveBlocks(HeaderAndDataBits, Version->GetTotalCodewords(), NumDataBytes, ECBlocks.GetNumBlocks(), FinalBits);

  // Record and matrix.
  QRCode.SetECLevel(ECLevel);
  QRCode.SetMode(Mode);
  QRCode.SetVersion(Version->VersionNumber());

  // The mask choice leaves the chosen mask's build in its matrix, which is
  // the finished symbol; no second build is needed.
  const std::int32_t Dimension = Version->GetDimensionForVersion();
  auto Matrix = std::make_unique<TByteMatrix>(Dimension, Dimension);
  // Level and version are read back from QRCode, so the setters above have to run first. The
  // matrix is handed over only afterwards, because this call still works on it.
  QRCode.SetMaskPattern(SelectMaskPattern(FinalBits, *QRCode.ECLevel(), QRCode.Version(), *Matrix));
  QRCode.SetMatrix(std::move(Matrix));
  return Result;
}
