#pragma once
// Encoding 7, "UTF-8 with ECI": the whole text as UTF-8 bytes in one byte
// segment after the ECI designator of UTF-8, so that a reader knows the
// bytes' character set instead of guessing it (ISO/IEC 18004, extended
// channel interpretation). Also the fallback of encoding 6 for a text code
// page 932 cannot hold.

#include <cstdint>
#include <memory>
#include <string>

#include "qrcode/Encoder.h"

inline constexpr std::int32_t enUTF8WithECI = 7;
// AIM ECI 000026: UTF-8.
inline constexpr std::uint32_t UTF8Designator = 26;

// Appends the ECI header for UTF-8 and one byte segment of Text's UTF-8
// bytes to Bits, and chooses Version: the smallest at Level that holds
// them. Sets Mode to byte mode. Raises EQRMatrixTooLarge when no version does.
void PackUTF8WithECI(TEncoder& Encoder, const std::u16string& Text, const TErrorCorrectionLevel& Level, TBitArray& Bits,
                     std::unique_ptr<TVersion>& Version, TMode& Mode);

class TUTF8ECIEncoder : public TEncoder {
 public:
  // Byte mode; EncodeOptions becomes enUTF8WithECI.
  TMode SelectMode(const std::u16string& Content, std::int32_t& EncodeOptions) override;
  // Every character is kept.
  std::u16string FilterText(const std::u16string& Content, TMode Mode, std::int32_t EncodeOptions) override;

 protected:
  bool PackSegments(const std::u16string& Filtered, const TErrorCorrectionLevel& ECLevel, TBitArray& HeaderAndDataBits,
                    std::unique_ptr<TVersion>& Version, TMode& Mode) override;
};
