#include "drawing/ScaleText.h"

#include <charconv>
#include <cmath>

double ParseScale(const std::u16string& Text, char16_t DecimalSeparator) {
  std::string Ascii;
  for (char16_t C : Text) {
    if (C == DecimalSeparator)
      Ascii.push_back('.');
    else if (C == u'.' || C > 0x7F)
      return 1.0;  // a period that is not the separator, or no ASCII at all
    else
      Ascii.push_back(static_cast<char>(C));
  }
  const auto First = Ascii.find_first_not_of(" \t");
  if (First == std::string::npos) return 1.0;
  const auto Last = Ascii.find_last_not_of(" \t");
  const char* Begin = Ascii.data() + First;
  const char* End = Ascii.data() + Last + 1;
  if (*Begin == '+') ++Begin;  // from_chars takes no plus sign
  double Value = 0;
  const auto Result = std::from_chars(Begin, End, Value);
  if (Result.ec != std::errc() || Result.ptr != End || !std::isfinite(Value)) return 1.0;
  return Value;
}
