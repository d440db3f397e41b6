/*
 * Converts between UTF-8, UTF-16 and ISO-8859-1 by way of single code points. The two Append
 * functions write one code point each, DecodeUTF8Sequence reads one, and the whole-text
 * conversions loop over them. The directions treat bad input differently: malformed UTF-8 fails
 * the whole text, while an unpaired surrogate is replaced and the rest kept.
 */
#include "text/TextCodec.h"

#include <cerrno>

// Does not check C: a surrogate would come out as three bytes that DecodeUTF8Sequence refuses, so
// UTF16ToUTF8 filters them first.
void AppendUTF8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out.push_back(static_cast<char>(C));
  } else if (C < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else if (C < 0x10000) {
    Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  }
}

void AppendUTF16(std::u16string& Out, char32_t C) {
  if (C >= 0x10000) {
    // The 20 bits left are split in half: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
    C -= 0x10000;
    Out.push_back(static_cast<char16_t>(0xD800 + (C >> 10)));
    Out.push_back(static_cast<char16_t>(0xDC00 + (C & 0x3FF)));
  } else {
    Out.push_back(static_cast<char16_t>(C));
  }
}

// Index must lie inside Bytes. On failure CodePoint and Length stay untouched, so a caller that
// goes on has to choose its own step.
bool DecodeUTF8Sequence(std::string_view Bytes, std::size_t Index, char32_t& CodePoint, std::size_t& Length) {
  const auto* P = reinterpret_cast<const unsigned char*>(Bytes.data());
  const unsigned char B = P[Index];
  char32_t C;
  std::size_t Count;
  // The least value that needs Count bytes: 0xC0 0x80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t Minimum;
  if (B < 0x80) {
    CodePoint = B;
    Length = 1;
    return true;
  }
  if ((B & 0xE0) == 0xC0)
    C = B & 0x1F, Count = 2, Minimum = 0x80;
  else if ((B & 0xF0) == 0xE0)
    C = B & 0x0F, Count = 3, Minimum = 0x800;
  else if ((B & 0xF8) == 0xF0)
    C = B & 0x07, Count = 4, Minimum = 0x10000;
  else
    return false;
  if (Index + Count > Bytes.size()) return false;
  for (std::size_t K = 1; K < Count; ++K) {
    if ((P[Index + K] & 0xC0) != 0x80) return false;
    C = (C << 6) | (P[Index + K] & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  if (C < Minimum || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return false;
  CodePoint = C;
  Length = Count;
  return true;
}

namespace {

bool IsHighSurrogate(char16_t U) { return U >= 0xD800 && U <= 0xDBFF; }
bool IsLowSurrogate(char16_t U) { return U >= 0xDC00 && U <= 0xDFFF; }

}  // namespace

std::string UTF16ToUTF8(const std::u16string& Text) {
  std::string Out;
  // Three bytes per unit is the most needed, as a pair makes four bytes from two units.
  Out.reserve(Text.size() * 3);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char16_t U = Text[I];
    if (IsHighSurrogate(U) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1])) {
      AppendUTF8(Out, 0x10000 + ((static_cast<char32_t>(U) - 0xD800) << 10) + (Text[I + 1] - 0xDC00));
      ++I;
    } else if (IsHighSurrogate(U) || IsLowSurrogate(U)) {
      AppendUTF8(Out, 0xFFFD);
    } else {
      AppendUTF8(Out, U);
    }
  }
  return Out;
}

std::optional<std::u16string> UTF8ToUTF16(const std::string& Bytes) {
  std::u16string Out;
  Out.reserve(Bytes.size());
  for (std::size_t I = 0; I < Bytes.size();) {
    char32_t C;
    std::size_t Length;
    if (!DecodeUTF8Sequence(Bytes, I, C, Length)) return std::nullopt;
    AppendUTF16(Out, C);
    I += Length;
  }
  return Out;
}

std::u16string Latin1ToUTF16(std::string_view Bytes) {
  std::u16string Text;
  Text.reserve(Bytes.size());
  // Through unsigned char first: where char is signed, 0xE9 would otherwise widen to 0xFFE9.
  for (char B : Bytes) Text.push_back(static_cast<char16_t>(static_cast<unsigned char>(B)));
  return Text;
}

std::size_t CodePointCount(std::u16string_view Text) {
  std::size_t Count = 0;
  for (std::size_t I = 0; I < Text.size(); I += CharacterUnits(Text, I)) ++Count;
  return Count;
}

std::size_t CharacterUnits(std::u16string_view Text, std::size_t Index) {
  // A surrogate without its partner counts as one unit, so loops stepping by this result always
  // advance.
  const bool Pair = Index + 1 < Text.size() && Text[Index] >= 0xD800 && Text[Index] <= 0xDBFF &&
                    Text[Index + 1] >= 0xDC00 && Text[Index + 1] <= 0xDFFF;
  return Pair ? 2 : 1;
}

char32_t CodePointAt(std::u16string_view Text, std::size_t Index) {
  if (CharacterUnits(Text, Index) == 1) return Text[Index];
  return 0x10000 + ((static_cast<char32_t>(Text[Index]) - 0xD800) << 10) +
         (static_cast<char32_t>(Text[Index + 1]) - 0xDC00);
}
