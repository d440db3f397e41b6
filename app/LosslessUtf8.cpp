/*
 * Decodes bytes one sequence at a time, moving on a single byte where none is valid, and encodes
 * text by testing for surrogate pairs before escapes.
 */
#include "app/LosslessUtf8.h"

#include "text/TextCodec.h"

namespace {

constexpr char16_t EscapeBase = 0xDC80;

}  // namespace

std::u16string BytesToText(std::string_view Bytes) {
  std::u16string Out;
  Out.reserve(Bytes.size());
  for (std::size_t I = 0; I < Bytes.size();) {
    char32_t C;
    std::size_t Length;
    if (DecodeUTF8Sequence(Bytes, I, C, Length)) {
      AppendUTF16(Out, C);
      I += Length;
    } else {
      // The cast matters where char is signed; byte 0xE9 becomes 0xDC80 + 0x69 = 0xDCE9.
      Out.push_back(static_cast<char16_t>(EscapeBase + (static_cast<unsigned char>(Bytes[I]) - 0x80)));
      ++I;
    }
  }
  return Out;
}

std::string TextToBytes(const std::u16string& Text) {
  std::string Out;
  // Three bytes per unit is the most needed, since a pair takes four for its two units.
  Out.reserve(Text.size() * 3);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char16_t U = Text[I];
    // Pairs must be tested first: U+10080 is D800 DC80, whose low half would otherwise be written
    // as byte 0x80.
    if (U >= 0xD800 && U <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
      AppendUTF8(Out, 0x10000 + ((static_cast<char32_t>(U) - 0xD800) << 10) + (Text[I + 1] - 0xDC00));
      ++I;
    } else if (U >= EscapeBase && U <= EscapeBase + 0x7F) {
      Out.push_back(static_cast<char>(0x80 + (U - EscapeBase)));
    } else if (U >= 0xD800 && U <= 0xDFFF) {
      AppendUTF8(Out, 0xFFFD);
    } else {
      AppendUTF8(Out, U);
    }
  }
  return Out;
}

bool HasKeptBytes(const std::u16string& Text) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char16_t U = Text[I];
    // A low surrogate right after a high one is half of a real character, not a kept byte.
    const bool Paired = I > 0 && Text[I - 1] >= 0xD800 && Text[I - 1] <= 0xDBFF;
    if (U >= EscapeBase && U <= EscapeBase + 0x7F && !Paired) return true;
  }
  return false;
}
