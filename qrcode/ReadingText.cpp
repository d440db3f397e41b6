#include "qrcode/ReadingText.h"

#include <optional>
#include <string_view>

#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

enum class TCharset { Latin1, ShiftJIS, UTF8 };

// Bytes in Charset; what is not valid there is shown as ISO-8859-1.
std::u16string Decoded(const std::string& Bytes, TCharset Charset) {
  std::optional<std::u16string> Text;
  if (Charset == TCharset::UTF8) Text = UTF8ToUTF16(Bytes);
  if (Charset == TCharset::ShiftJIS) Text = ShiftJISToUTF16(Bytes);
  return Text ? *Text : Latin1ToUTF16(Bytes);
}

// The character set an ECI designator names; nothing for one readers
// would guess anyway.
std::optional<TCharset> CharsetOf(std::int32_t Designator) {
  switch (Designator) {
    case 1:
    case 3: return TCharset::Latin1;
    case 20: return TCharset::ShiftJIS;
    case 26: return TCharset::UTF8;
    default: return std::nullopt;
  }
}

// The character set of the byte segments without a designator, from all of
// them. Valid UTF-8 is UTF-8. The standard's default for byte mode is
// ISO-8859-1, which our encoder and other tools write for European text;
// Japanese phones and tools write Shift JIS without a designator. Bytes
// beside a kanji segment are Japanese where they are valid Shift JIS;
// others are as LooksLikeShiftJIS (text/ShiftJIS.h) says.
TCharset Guess(const TGridReading& Reading) {
  std::string Bytes;
  std::optional<TCharset> Eci;
  bool Kanji = false;
  for (const TReadSegment& S : Reading.Segments) {
    if (S.Mode == qmECI) Eci = CharsetOf(S.Count);
    if (S.Mode == qmByte && !Eci) Bytes += S.Bytes;
    Kanji = Kanji || S.Mode == qmKanji;
  }
  if (UTF8ToUTF16(Bytes)) return TCharset::UTF8;
  if (!ShiftJISToUTF16(Bytes)) return TCharset::Latin1;
  return Kanji || LooksLikeShiftJIS(Bytes) ? TCharset::ShiftJIS : TCharset::Latin1;
}

}  // namespace

std::u16string ReadingText(const TGridReading& Reading) {
  const TCharset Guessed = Guess(Reading);
  std::optional<TCharset> Eci;
  bool First = true;
  std::u16string Text;
  for (const TReadSegment& S : Reading.Segments) {
    switch (S.Mode) {
      case qmECI: Eci = CharsetOf(S.Count); break;
      case qmKanji: Text += Decoded(S.Bytes, TCharset::ShiftJIS); break;
      case qmByte: {
        const TCharset Charset = Eci.value_or(Guessed);
        std::string Bytes = S.Bytes;
        // A reader drops the byte-order mark that starts a UTF-8 text.
        if (Charset == TCharset::UTF8 && First && Bytes.starts_with("\xEF\xBB\xBF")) Bytes.erase(0, 3);
        Text += Decoded(Bytes, Charset);
        break;
      }
      case qmNumeric:
      case qmAlphanumeric: Text += Latin1ToUTF16(S.Bytes); break;
      default: break;
    }
    if (S.Mode == qmNumeric || S.Mode == qmAlphanumeric || S.Mode == qmByte || S.Mode == qmKanji) First = false;
  }
  return Text;
}
