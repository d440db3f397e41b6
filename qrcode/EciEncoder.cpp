#include "qrcode/EciEncoder.h"

#include "qrcode/ModeTable.h"
#include "text/TextCodec.h"

void PackUTF8WithECI(TEncoder& Encoder, const std::u16string& Text, const TErrorCorrectionLevel& Level, TBitArray& Bits,
                     std::unique_ptr<TVersion>& Version, TMode& Mode) {
  const std::string Bytes = UTF16ToUTF8(Text);
  // Version 40-L holds 2953 bytes; a longer text is refused before counting.
  if (Bytes.size() > 2953) throw EQRMatrixTooLarge();
  const auto DataBits = static_cast<std::int32_t>(Bytes.size() * 8);
  // ECI indicator and a one-byte designator, then the byte segment's
  // indicator and count: the count's width depends on the version, so each
  // band's smallest version counts only if it lies in that band.
  constexpr std::int32_t EciBits = 4 + 8;
  for (const std::int32_t Probe : {1, 10, 27}) {
    const std::int32_t Needed = EciBits + 4 + CountBitsOf(qmByte, Probe) + DataBits;
    std::unique_ptr<TVersion> Chosen = TVersion::ChooseVersion(Needed, Level);
    if (Chosen && VersionBand(Chosen->VersionNumber()) == VersionBand(Probe)) {
      Version = std::move(Chosen);
      break;
    }
  }
  if (!Version) throw EQRMatrixTooLarge();
  Bits.Reserve(8 * Version->GetTotalCodewords());
  Encoder.AppendModeIndicator(qmECI, Bits);
  Bits.AppendBits(static_cast<std::int32_t>(UTF8Designator), 8);
  Encoder.AppendModeIndicator(qmByte, Bits);
  Encoder.AppendCharCount(static_cast<std::int32_t>(Bytes.size()), Version->VersionNumber(), Bits, qmByte);
  for (char B : Bytes) Bits.AppendBits(static_cast<std::uint8_t>(B), 8);
  Mode = qmByte;
}

TMode TUTF8ECIEncoder::SelectMode(const std::u16string&, std::int32_t& EncodeOptions) {
  EncodeOptions = enUTF8WithECI;
  return qmByte;
}

std::u16string TUTF8ECIEncoder::FilterText(const std::u16string& Content, TMode, std::int32_t) { return Content; }

bool TUTF8ECIEncoder::PackSegments(const std::u16string& Filtered, const TErrorCorrectionLevel& ECLevel,
                                   TBitArray& HeaderAndDataBits, std::unique_ptr<TVersion>& Version, TMode& Mode) {
  PackUTF8WithECI(*this, Filtered, ECLevel, HeaderAndDataBits, Version, Mode);
  return true;
}
