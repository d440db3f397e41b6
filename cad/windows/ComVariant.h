#pragma once
// Our automation values as COM's VARIANTs and back. An array whose elements
// are all numbers becomes a SAFEARRAY of doubles (a point, as the CAD
// application expects it); any other array a SAFEARRAY of VARIANTs.

#include <oaidl.h>

#include "cad/Variant.h"

// A VARIANT that clears what it holds (a BSTR, an array, an interface) when
// it goes.
class TComVariant {
 public:
  TComVariant() { VariantInit(&FValue); }
  explicit TComVariant(const TVariant& Value);
  ~TComVariant() { VariantClear(&FValue); }
  TComVariant(const TComVariant&) = delete;
  TComVariant& operator=(const TComVariant&) = delete;
  VARIANT* Get() { return &FValue; }
  const VARIANT* Get() const { return &FValue; }

 private:
  VARIANT FValue;
};

// The omitted optional argument: VT_ERROR holding DISP_E_PARAMNOTFOUND.
void SetOmitted(VARIANT& Value);

// Integers, floating values, texts, empty and null, and one-dimensional
// arrays of them. Raises EVariantTypeCastError for any other type.
TVariant FromComVariant(const VARIANT& Value);
