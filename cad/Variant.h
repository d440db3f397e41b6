#pragma once
// The automation value type: nothing, an integer, a double, a text, or an
// array of such values. Points passed to and from the CAD application are
// arrays of three numbers.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// A value that cannot be converted to the type asked for.
class EVariantTypeCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TVariant {
 public:
  using TArray = std::vector<TVariant>;
  using TValue = std::variant<std::monostate, std::int32_t, double, std::u16string, TArray>;

  TVariant() = default;
  TVariant(std::int32_t Value) : FValue(Value) {}
  TVariant(double Value) : FValue(Value) {}
  TVariant(std::u16string Value) : FValue(std::move(Value)) {}
  TVariant(const char16_t* Value) : FValue(std::u16string(Value)) {}
  TVariant(TArray Value) : FValue(std::move(Value)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(FValue); }
  bool IsArray() const { return std::holds_alternative<TArray>(FValue); }
  // The elements of an array; raises EVariantTypeCastError for any other value.
  const TArray& AsArray() const;
  // Nothing converts to 0, numbers to themselves, a text holding a decimal
  // number (period as separator, blanks around allowed) to its value.
  // Raises EVariantTypeCastError for an array or any other text.
  double AsDouble() const;

  // The value itself, for conversions into other variant types.
  const TValue& Value() const { return FValue; }

  bool operator==(const TVariant&) const = default;

 private:
  TValue FValue;
};
