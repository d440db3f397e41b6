#include "dxf/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Drops the sign of a zero, also one that only rounding made zero.
std::string_view WithoutNegativeZero(char* Begin, char* End) {
  if (*Begin == '-') {
    bool AllZero = true;
    for (const char* P = Begin + 1; P != End; ++P)
      if (*P >= '1' && *P <= '9') AllZero = false;
    if (AllZero) ++Begin;
  }
  return {Begin, static_cast<std::size_t>(End - Begin)};
}

}  // namespace

void AppendShortest(std::string& Out, double Value) {
  char Buffer[40];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general, 15);
  Out += WithoutNegativeZero(Buffer, Result.ptr);
}

std::string FormatShortest(double Value) {
  std::string Out;
  AppendShortest(Out, Value);
  return Out;
}

void AppendFixed1(std::string& Out, double Value) {
  char Buffer[400];  // the largest doubles have 309 digits before the point
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed, 1);
  Out += WithoutNegativeZero(Buffer, Result.ptr);
}

std::string FormatFixed1(double Value) {
  std::string Out;
  AppendFixed1(Out, Value);
  return Out;
}
