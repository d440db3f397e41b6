#include "drawing/ScaleText.h"

#include <charconv>
#include <cmath>

namespace {

// Full-width forms as ASCII; the ideographic space as a space.
char16_t HalfWidth(char16_t C) {
  if (C >= u'０' && C <= u'９') return static_cast<char16_t>(u'0' + (C - u'０'));
  switch (C) {
    case u'．': return u'.';
    case u'，': return u',';
    case u'＋': return u'+';
    case u'－': return u'-';
    case u'ｅ': return u'e';
    case u'Ｅ': return u'E';
    case u'\u3000': return u' ';
    default: return C;
  }
}

// Text without blanks around it, in ASCII with the decimal separator as a
// period; nothing for a text with any other character.
std::optional<std::string> AsciiNumber(const std::u16string& Text, char16_t DecimalSeparator) {
  std::string Ascii;
  for (char16_t Typed : Text) {
    const char16_t C = HalfWidth(Typed);
    // The period is a decimal point whatever the user's format says: the
    // box's own default "1.0" and the settings file write it.
    if (C == DecimalSeparator || C == u'.')
      Ascii.push_back('.');
    else if (C > 0x7F)
      return std::nullopt;
    else
      Ascii.push_back(static_cast<char>(C));
  }
  const auto First = Ascii.find_first_not_of(" \t");
  if (First == std::string::npos) return std::nullopt;
  Ascii = Ascii.substr(First, Ascii.find_last_not_of(" \t") + 1 - First);
  if (Ascii.front() == '+') Ascii.erase(0, 1);  // from_chars takes no plus sign
  return Ascii;
}

// The number Text holds, finite or not; nothing for no number.
std::optional<double> AnyNumber(const std::u16string& Text, char16_t DecimalSeparator) {
  const std::optional<std::string> Ascii = AsciiNumber(Text, DecimalSeparator);
  if (!Ascii || Ascii->empty()) return std::nullopt;
  double Value = 0;
  const char* End = Ascii->data() + Ascii->size();
  const auto Result = std::from_chars(Ascii->data(), End, Value);
  if (Result.ptr != End) return std::nullopt;
  // Too large or too small for a double: a number, but none a block is made at.
  if (Result.ec == std::errc::result_out_of_range) return std::nan("");
  if (Result.ec != std::errc()) return std::nullopt;
  return Value;
}

}  // namespace

double ParseScale(const std::u16string& Text, char16_t DecimalSeparator) {
  const std::optional<double> Value = AnyNumber(Text, DecimalSeparator);
  return Value && std::isfinite(*Value) ? *Value : 1.0;
}

double InsertionScale(const std::u16string& Text, char16_t DecimalSeparator) {
  const std::optional<double> Value = AnyNumber(Text, DecimalSeparator);
  if (!Value || !std::isfinite(*Value) || !(*Value > 0)) throw EBadScale();
  return *Value;
}

std::optional<std::int32_t> TypedVersion(const std::u16string& Text) {
  const std::optional<std::string> Ascii = AsciiNumber(Text, u'.');
  if (!Ascii || Ascii->empty()) return std::nullopt;
  std::int32_t Value = 0;
  const char* End = Ascii->data() + Ascii->size();
  const auto Result = std::from_chars(Ascii->data(), End, Value);
  if (Result.ec != std::errc() || Result.ptr != End || Value < 1 || Value > 40) return std::nullopt;
  return Value;
}
