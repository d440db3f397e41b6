/*
 * Converts automation values to arrays and doubles, and names both types when a conversion fails.
 * The accessors test the stored alternative in turn and end in CastFailure, whose noreturn lets
 * them close without a return value.
 */
#include "cad/Variant.h"

#include <charconv>
#include <cmath>

namespace {

const char* KindOf(std::size_t Index) {
  // Same order as the alternatives of TValue, whose index() selects the name.
  static const char* const Kinds[] = {"Empty", "Integer", "Double", "String", "Array"};
  return Kinds[Index];
}

[[noreturn]] void CastFailure(std::size_t FromIndex, const char* To) {
  throw EVariantTypeCastError(std::string("Could not convert variant of type (") + KindOf(FromIndex) + ") into type (" +
                              To + ")");
}

}  // namespace

const TVariant::TArray& TVariant::AsArray() const {
  if (const TArray* Array = std::get_if<TArray>(&FValue)) return *Array;
  CastFailure(FValue.index(), "Array");
}

double TVariant::AsDouble() const {
  if (IsEmpty()) return 0.0;
  if (const auto* Integer = std::get_if<std::int32_t>(&FValue)) return *Integer;
  if (const auto* Real = std::get_if<double>(&FValue)) return *Real;
  if (const auto* Text = std::get_if<std::u16string>(&FValue)) {
    std::string Ascii;
    for (char16_t C : *Text) {
      if (C > 0x7F) CastFailure(FValue.index(), "Double");
      Ascii.push_back(static_cast<char>(C));
    }
    const auto First = Ascii.find_first_not_of(' ');
    const auto Last = Ascii.find_last_not_of(' ');
    if (First != std::string::npos) {
      const char* Begin = Ascii.data() + First;
      const char* End = Ascii.data() + Last + 1;
      double Value = 0;
      // from_chars ignores the locale and skips no blanks, hence the trimming: " 2.5 " gives 2.5,
      // while "2.5x" stops before End and "inf" is not finite, so both raise.
      const auto Result = std::from_chars(Begin, End, Value);
      if (Result.ec == std::errc() && Result.ptr == End && std::isfinite(Value)) return Value;
    }
  }
  CastFailure(FValue.index(), "Double");
}
