#pragma once
// Encoding 6, "Japanese, smallest": the text split into numeric,
// alphanumeric, byte and kanji segments so that the whole takes the fewest
// bits. Characters in the Shift JIS kanji ranges may go to kanji mode (13
// bits); byte mode carries Shift JIS (code page 932), as Japanese phone
// readers read a symbol without an ECI. The version and the split are
// chosen together, since the count fields widen at versions 10 and 27. A
// text that code page 932 cannot hold whole (without look-alikes), or
// holds only among its own additions to JIS X 0208, is encoded as encoding
// 7 encodes it, UTF-8 after the ECI designator of
// UTF-8, never with characters lost or replaced.
//
// PrepareEncoding (EncoderRegistry.h) registers it on a symbol.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qrcode/Encoder.h"

inline constexpr std::int32_t enJapaneseSmallest = 6;

struct TSegmentPlan {
  TMode Mode;
  std::size_t Start, Length;  // code units of the text
  bool operator==(const TSegmentPlan&) const = default;
};

// The segments with the fewest bits for Text at Version's count widths, and
// that number of bits (headers included). Text must be Shift JIS whole.
std::vector<TSegmentPlan> PlanSegments(const std::u16string& Text, std::int32_t Version, std::int32_t* Bits = nullptr);
// The bits of the given segments of Text at Version's count widths.
std::int32_t SegmentBits(const std::u16string& Text, const std::vector<TSegmentPlan>& Segments, std::int32_t Version);

// The Shift JIS bytes of Text when encoding 6 writes it so: code page 932
// holds it whole, and every two-byte character is one of JIS X 0208, the
// set the standard's kanji mode and Japanese readers know. Code page 932's
// own additions (NEC's row 13 with ① and Ⅱ, the IBM extensions with 髙 and
// 﨑, the user-defined area) are read as other characters or not at all by
// readers that follow the standard: such a text goes as UTF-8 with ECI.
std::optional<std::string> JapaneseShiftJIS(const std::u16string& Text);

class TJapaneseEncoder : public TEncoder {
 public:
  TMode SelectMode(const std::u16string& Content, std::int32_t& EncodeOptions) override;
  std::u16string FilterText(const std::u16string& Content, TMode Mode, std::int32_t EncodeOptions) override;

 protected:
  bool PackSegments(const std::u16string& Filtered, const TErrorCorrectionLevel& ECLevel, TBitArray& HeaderAndDataBits,
                    std::unique_ptr<TVersion>& Version, TMode& Mode) override;

 private:
  bool FShiftJIS = false;
};
