#pragma once
// Turns a text into a finished symbol: mode choice, filtering, packing,
// version choice, codeword stream, Reed-Solomon blocks, interleaving, mask
// choice and the final matrix.
//
// Encoding index (EncodeOptions): 0 automatic, 1 numeric, 2 alphanumeric,
// 3 ISO-8859-1, 4 UTF-8, 5 UTF-8 with byte-order mark; any other value
// selects byte mode and keeps no characters, unless the automatic choice
// made it 7 (UTF-8 with ECI, qrcode/EciEncoder.h).

#include <cstdint>
#include <memory>
#include <string>

#include "qrcode/BitArray.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/QRCode.h"
#include "qrcode/QRTypes.h"

// One Reed-Solomon block: its data bytes and its EC bytes (taken over, not copied).
class TBlockPair {
 public:
  TBlockPair(TByteArray BA1, TByteArray BA2) : FDataBytes(std::move(BA1)), FErrorCorrectionBytes(std::move(BA2)) {}
  const TByteArray& GetDataBytes() const { return FDataBytes; }
  const TByteArray& GetErrorCorrectionBytes() const { return FErrorCorrectionBytes; }

 private:
  TByteArray FDataBytes;
  TByteArray FErrorCorrectionBytes;
};

class TEncoder {
 public:
  TEncoder() = default;
  virtual ~TEncoder() = default;

  // Internal inconsistencies set this flag and the encoding goes on; it is
  // never cleared.
  bool EncoderError() const { return FEncoderError; }

  // Fills QRCode (level copy, mode, version, mask, matrix) and returns the
  // filtered text. The caller keeps ownership of ECLevel and QRCode.
  // Raises EQRMatrixTooLarge, before touching QRCode, when the text does not
  // fit (the forced version, or version 40, at ECLevel; also whenever
  // ForcedVersionNumber is above 40, and at once, before packing, for a
  // filtered text longer than any symbol holds: 7089 code units for
  // TEncoder itself, 2^24 for a subclass).
  std::u16string Encode(const std::u16string& Content, std::int32_t EncodeOptions, const TErrorCorrectionLevel& ECLevel,
                        TQRCode& QRCode);

  // Slot 0: the data mode; automatic choice (EncodeOptions 0) rewrites
  // EncodeOptions for byte mode: 3 when every code unit is up to 255, 4
  // otherwise, and 7 for a text whose ISO-8859-1 bytes readers would take
  // for another character set (text/ReaderGuess.h); FilterText and Encode
  // then keep and pack every character as encoding 7 does.
  virtual TMode SelectMode(const std::u16string& Content, std::int32_t& EncodeOptions);
  // Slot 1: the code units of Content that Mode can carry, in order.
  virtual std::u16string FilterText(const std::u16string& Content, TMode Mode, std::int32_t EncodeOptions);
  // Slot 2: packs Content in Mode; an unpackable mode sets the error flag.
  virtual void AppendDataBits(const std::u16string& Content, TMode Mode, TBitArray& Bits, std::int32_t EncodeOptions);

  // ISO/IEC 18004, table 5: 0..44, or -1 for a code unit outside the set.
  static std::int32_t AlphanumericValue(char16_t Code);
  // Digits only, three per 10 bits, a last pair in 7, a last digit in 4.
  void PackNumeric(const std::u16string& Content, TBitArray& Bits);
  // Pairs in 11 bits, a last character in 6; stops at the first code unit
  // without a value, setting the error flag.
  void PackAlphanumeric(const std::u16string& Content, TBitArray& Bits);
  void PackBytes(const std::u16string& Content, TBitArray& Bits, std::int32_t EncodeOptions);
  // Shift JIS pairs in 13 bits. A code outside the kanji ranges, a
  // character without a Shift JIS form, or an odd last byte sets the error
  // flag and ends the packing.
  void PackKanji(const std::u16string& Content, TBitArray& Bits);
  void AppendModeIndicator(TMode Mode, TBitArray& Bits);
  std::int32_t CharCountBits(TMode Mode, const TVersion& Version) const;
  void AppendCharCount(std::int32_t Count, std::int32_t VersionNum, TBitArray& Bits, TMode Mode);
  // Terminator, byte alignment and pad bytes up to NumDataBytes.
  void FinishDataBits(std::int32_t NumDataBytes, TBitArray& Bits);
  // Splits the data codewords into blocks, adds their EC codewords and
  // appends data then EC bytes, column by column, to Result.
  void InterleaveBlocks(const TBitArray& Bits, std::int32_t NumTotalBytes, std::int32_t NumDataBytes,
                        std::int32_t NumRSBlocks, TBitArray& Result);
  // Data and EC byte counts of block BlockID; false (and the error flag)
  // when the sizes are inconsistent.
  bool BlockSizes(std::int32_t NumTotalBytes, std::int32_t NumDataBytes, std::int32_t NumRSBlocks, std::int32_t BlockID,
                  std::int32_t& NumDataBytesInBlock, std::int32_t& NumECBytesInBlock);
  // The NumECBytes Reed-Solomon codewords of one block.
  TByteArray MakeECBytes(const TByteArray& DataBytes, std::int32_t NumECBytes);

 protected:
  void SetEncoderError() { FEncoderError = true; }
  // Slot 3: a subclass that packs the text as several segments appends
  // them (mode indicators, counts, data; not yet terminated) to
  // HeaderAndDataBits, chooses Version, may change the Mode the record
  // keeps, and returns true; it raises EQRMatrixTooLarge when the text does
  // not fit. The default packs one segment in the selected mode (false).
  virtual bool PackSegments(const std::u16string& Filtered, const TErrorCorrectionLevel& ECLevel,
                            TBitArray& HeaderAndDataBits, std::unique_ptr<TVersion>& Version, TMode& Mode) {
    (void)Filtered, (void)ECLevel, (void)HeaderAndDataBits, (void)Version, (void)Mode;
    return false;
  }

 private:
  bool FEncoderError = false;
  // The last SelectMode chose UTF-8 with ECI automatically.
  bool FGuessProof = false;
};

// Factory of an encoder of one class: TEncoder or a subclass.
using TEncoderClass = std::unique_ptr<TEncoder> (*)();

template <typename T>
std::unique_ptr<TEncoder> CreateEncoder() {
  return std::make_unique<T>();
}
