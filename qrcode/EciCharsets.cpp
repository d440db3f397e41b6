/*
 * Turns bytes marked with an ECI designator into UTF-16. EciCharsetOf finds the designator's row
 * in a constant table, and DecodeEci picks a decoder by that row's kind: UTF-16 and UTF-32 are
 * read here, the rest by the text routines or the system's converter. A decoder that refuses its
 * input yields no value, and Replaced then supplies the text, so the caller gets text along with a
 * status: read, not valid, or not converted.
 */
#include "qrcode/EciCharsets.h"

#include <algorithm>
#include <iterator>

#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

// AIM ECI assignments, character sets. The system names: iconv's, and the
// Windows code page (0 where Windows has none: ISO-8859-10, -14 and -16).
// The three Chinese sets of the PRC are read as GB 18030, which holds GB
// 2312 and GBK with the same bytes: encoders write 29 for any of them.
constexpr TEciCharset EciCharsets[] = {
    {0, "Code page 437", TEciKind::System, {"CP437", 437}},
    {1, "ISO-8859-1", TEciKind::Latin1, {}},
    {2, "Code page 437", TEciKind::System, {"CP437", 437}},
    {3, "ISO-8859-1", TEciKind::Latin1, {}},
    {4, "ISO-8859-2", TEciKind::System, {"ISO-8859-2", 28592}},
    {5, "ISO-8859-3", TEciKind::System, {"ISO-8859-3", 28593}},
    {6, "ISO-8859-4", TEciKind::System, {"ISO-8859-4", 28594}},
    {7, "ISO-8859-5", TEciKind::System, {"ISO-8859-5", 28595}},
    {8, "ISO-8859-6", TEciKind::System, {"ISO-8859-6", 28596}},
    {9, "ISO-8859-7", TEciKind::System, {"ISO-8859-7", 28597}},
    {10, "ISO-8859-8", TEciKind::System, {"ISO-8859-8", 28598}},
    {11, "ISO-8859-9", TEciKind::System, {"ISO-8859-9", 28599}},
    {12, "ISO-8859-10", TEciKind::System, {"ISO-8859-10", 0}},
    {13, "ISO-8859-11", TEciKind::System, {"ISO-8859-11", 874}},
    {15, "ISO-8859-13", TEciKind::System, {"ISO-8859-13", 28603}},
    {16, "ISO-8859-14", TEciKind::System, {"ISO-8859-14", 0}},
    {17, "ISO-8859-15", TEciKind::System, {"ISO-8859-15", 28605}},
    {18, "ISO-8859-16", TEciKind::System, {"ISO-8859-16", 0}},
    {20, "Shift JIS", TEciKind::ShiftJIS, {}},
    {21, "Windows-1250", TEciKind::System, {"CP1250", 1250}},
    {22, "Windows-1251", TEciKind::System, {"CP1251", 1251}},
    {23, "Windows-1252", TEciKind::System, {"CP1252", 1252}},
    {24, "Windows-1256", TEciKind::System, {"CP1256", 1256}},
    {25, "UTF-16BE", TEciKind::UTF16BE, {}},
    {26, "UTF-8", TEciKind::UTF8, {}},
    {27, "US-ASCII", TEciKind::ASCII, {}},
    {28, "Big5", TEciKind::System, {"BIG5", 950}},
    {29, "GB 2312", TEciKind::System, {"GB18030", 54936}},
    {30, "EUC-KR", TEciKind::System, {"EUC-KR", 51949}},
    {31, "GBK", TEciKind::System, {"GB18030", 54936}},
    {32, "GB 18030", TEciKind::System, {"GB18030", 54936}},
    {33, "UTF-16LE", TEciKind::UTF16LE, {}},
    {34, "UTF-32BE", TEciKind::UTF32BE, {}},
    {35, "UTF-32LE", TEciKind::UTF32LE, {}},
    {170, "ISO/IEC 646 invariant", TEciKind::ASCII, {}},
    {899, "8-bit binary data", TEciKind::Binary, {}},
};

bool IsWide(TEciKind Kind) {
  return Kind == TEciKind::UTF16BE || Kind == TEciKind::UTF16LE || Kind == TEciKind::UTF32BE ||
         Kind == TEciKind::UTF32LE;
}

// Bytes that could not be read: ASCII as itself (a damaged text keeps its
// plain letters), every other byte U+FFFD; in UTF-16 and UTF-32, where a
// byte is no character, every byte U+FFFD.
std::u16string Replaced(std::string_view Bytes, TEciKind Kind) {
  // One U+FFFD for each byte, so the result has as many units as there are bytes; the loop below
  // only puts the ASCII ones back.
  std::u16string Text(Bytes.size(), u'\uFFFD');
  if (IsWide(Kind)) return Text;
  for (std::size_t I = 0; I < Bytes.size(); ++I)
    if (static_cast<std::uint8_t>(Bytes[I]) < 0x80) Text[I] = static_cast<char16_t>(Bytes[I]);
  return Text;
}

// UTF-16 or UTF-32 of either byte order: whole units, no lone surrogate,
// nothing above U+10FFFF.
std::optional<std::u16string> WideUnits(std::string_view Bytes, std::size_t Width, bool BigEndian) {
  // An incomplete last unit refuses the whole text: 5 bytes at width 2 leave 1 over. Empty input
  // passes and gives an empty text.
  if (Bytes.size() % Width != 0) return std::nullopt;
  std::u16string Text;
  for (std::size_t I = 0; I < Bytes.size(); I += Width) {
    char32_t Unit = 0;
    for (std::size_t K = 0; K < Width; ++K) {
      // The most significant byte is taken first in either order. Little endian at width 2 reads I
      // + 1 and then I, so the bytes 41 00 give 0x0041.
      const auto B = static_cast<std::uint8_t>(Bytes[I + (BigEndian ? K : Width - 1 - K)]);
      Unit = (Unit << 8) | B;
    }
    if (Width == 4) {
      // In UTF-32 a surrogate value is no character, not even as half of a pair, so it is refused
      // before it can reach the UTF-16 text.
      if (Unit > 0x10FFFF || (Unit >= 0xD800 && Unit <= 0xDFFF)) return std::nullopt;
      AppendUTF16(Text, Unit);
    } else {
      Text.push_back(static_cast<char16_t>(Unit));
    }
  }
  // The 16-bit units were stored unchecked, so pairing is tested once all are there. A high
  // surrogate followed by a low one is stepped over as a pair; any other surrogate refuses the
  // text. D83D DE00 passes, DE00 D83D fails at its first unit.
  if (Width == 2)
    for (std::size_t I = 0; I < Text.size(); ++I) {
      const char16_t U = Text[I];
      if (U >= 0xD800 && U <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF)
        ++I;
      else if (U >= 0xD800 && U <= 0xDFFF)
        return std::nullopt;
    }
  return Text;
}

}  // namespace

// Null for a designator without a row, such as 14 or 19. The result points into the constant
// table, so the caller never frees it.
const TEciCharset* EciCharsetOf(std::int32_t Designator) {
  const auto Found = std::find_if(std::begin(EciCharsets), std::end(EciCharsets),
                                  [&](const TEciCharset& C) { return C.Designator == Designator; });
  return Found == std::end(EciCharsets) ? nullptr : &*Found;
}

TEciText DecodeEci(const TEciCharset& Charset, std::string_view Bytes) {
  std::optional<std::u16string> Text;
  switch (Charset.Kind) {
    case TEciKind::Latin1:
    // Latin-1 gives each byte the character of the same number, so this cannot fail and binary
    // data keep their values.
    case TEciKind::Binary: return {Latin1ToUTF16(Bytes), TEciDecoding::Read};
    case TEciKind::UTF8: Text = UTF8ToUTF16(std::string(Bytes)); break;
    case TEciKind::ShiftJIS: Text = ShiftJISToUTF16(Bytes); break;
    case TEciKind::ASCII:
      // One byte of 0x80 or above leaves Text without a value, and the whole text counts as not
      // valid. Below 0x80 ASCII and Latin-1 agree.
      if (std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return static_cast<std::uint8_t>(C) < 0x80; }))
        Text = Latin1ToUTF16(Bytes);
      break;
    case TEciKind::UTF16BE: Text = WideUnits(Bytes, 2, true); break;
    case TEciKind::UTF16LE: Text = WideUnits(Bytes, 2, false); break;
    case TEciKind::UTF32BE: Text = WideUnits(Bytes, 4, true); break;
    case TEciKind::UTF32LE: Text = WideUnits(Bytes, 4, false); break;
    case TEciKind::System:
      // Asked before converting, so that a charset the system cannot convert is told apart from
      // bytes that are wrong in it.
      if (!SystemConverts(Charset.System)) return {Replaced(Bytes, Charset.Kind), TEciDecoding::NotConverted};
      Text = SystemCharsetToUTF16(Charset.System, Bytes);
      break;
  }
  // Tests for a missing value, not for an empty text: empty input that a decoder accepts is still
  // Read.
  if (!Text) return {Replaced(Bytes, Charset.Kind), TEciDecoding::NotValid};
  return {std::move(*Text), TEciDecoding::Read};
}
