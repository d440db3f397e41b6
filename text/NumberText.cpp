#include "text/NumberText.h"

#include <algorithm>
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
  if (!(Value > -1e15 && Value < 1e15)) return false;
  const auto Whole = static_cast<long long>(Value);
  if (static_cast<double>(Whole) != Value) return false;
  // Digits from the end of a small buffer: the whole text appended at once.
  char Buffer[32];
  char* End = Buffer + sizeof Buffer;
  char* P = End;
  P -= Suffix.size();
  std::copy(Suffix.begin(), Suffix.end(), P);
  unsigned long long Magnitude =
      Whole < 0 ? 0ULL - static_cast<unsigned long long>(Whole) : static_cast<unsigned long long>(Whole);
  do {
    *--P = static_cast<char>('0' + Magnitude % 10);
    Magnitude /= 10;
  } while (Magnitude != 0);
  if (Whole < 0) *--P = '-';  // a negative zero became the integer 0: no sign
  Out.append(P, End);
  return true;
}

}  // namespace

namespace {

// Whole numbers directly; anything else through the locale-independent
// conversion in the given form.
void AppendNumber(std::string& Out, double Value, std::string_view WholeSuffix, std::chars_format Format,
                  int Precision) {
  if (AppendWhole(Out, Value, WholeSuffix)) return;
  char Buffer[400];  // the largest doubles have 309 digits before the point
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Format, Precision);
  Out += WithoutNegativeZero(Buffer, Result.ptr);
}

}  // namespace

void AppendShortest(std::string& Out, double Value) { AppendNumber(Out, Value, "", std::chars_format::general, 15); }

void AppendFixed1(std::string& Out, double Value) { AppendNumber(Out, Value, ".0", std::chars_format::fixed, 1); }

std::string FormatShortest(double Value) {
  std::string Out;
  AppendShortest(Out, Value);
  return Out;
}

std::string FormatFixed1(double Value) {
  std::string Out;
  AppendFixed1(Out, Value);
  return Out;
}
