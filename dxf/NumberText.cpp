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

// Whole numbers, the usual case for block coordinates, as integers: the
// same text as the general form for every magnitude it writes without an
// exponent, at a fraction of the cost.
bool AppendWhole(std::string& Out, double Value, std::string_view Suffix) {
  if (!(Value > -1e15 && Value < 1e15) || Value != std::trunc(Value)) return false;
  char Buffer[24];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, static_cast<long long>(Value));
  Out.append(Buffer, Result.ptr);  // a negative zero became the integer 0
  Out += Suffix;
  return true;
}

}  // namespace

void AppendShortest(std::string& Out, double Value) {
  if (AppendWhole(Out, Value, "")) return;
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
  if (AppendWhole(Out, Value, ".0")) return;
  char Buffer[400];  // the largest doubles have 309 digits before the point
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed, 1);
  Out += WithoutNegativeZero(Buffer, Result.ptr);
}

std::string FormatFixed1(double Value) {
  std::string Out;
  AppendFixed1(Out, Value);
  return Out;
}
