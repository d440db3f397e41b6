/*
 * Translates between the program's TVariant and COM's VARIANT in both directions. Outgoing values
 * get storage of their own, with arrays built by MakeArray; incoming ones are copied out, with
 * ReadArray and FromComVariant calling each other for nested arrays. Incoming types without a
 * counterpart raise EVariantTypeCastError.
 */
#include "cad/windows/ComVariant.h"

#include <oleauto.h>

#include <new>
#include <string>

namespace {

bool IsNumber(const TVariant& Value) {
  return std::holds_alternative<std::int32_t>(Value.Value()) || std::holds_alternative<double>(Value.Value());
}

[[noreturn]] void OutOfMemory() { throw std::bad_alloc(); }

SAFEARRAY* MakeArray(const TVariant::TArray& Elements) {
  // {1, 2.5} becomes an array of doubles, 1.0 and 2.5, while one text among the elements makes it
  // an array of variants. An empty list counts as numbers.
  bool Numbers = true;
  for (const TVariant& Element : Elements) Numbers = Numbers && IsNumber(Element);
  const auto Count = static_cast<ULONG>(Elements.size());
  SAFEARRAY* Array = SafeArrayCreateVector(Numbers ? VT_R8 : VT_VARIANT, 0, Count);
  if (!Array) OutOfMemory();
  for (LONG I = 0; I < static_cast<LONG>(Count); ++I) {
    const TVariant& Element = Elements[static_cast<std::size_t>(I)];
    HRESULT Result;
    if (Numbers) {
      double Number = Element.AsDouble();
      Result = SafeArrayPutElement(Array, &I, &Number);
    } else {
      TComVariant Item(Element);
      Result = SafeArrayPutElement(Array, &I, Item.Get());  // copies
    }
    if (FAILED(Result)) {
      SafeArrayDestroy(Array);
      OutOfMemory();
    }
  }
  return Array;
}

TVariant::TArray ReadArray(SAFEARRAY* Array, VARTYPE ElementType) {
  if (!Array || SafeArrayGetDim(Array) != 1) throw EVariantTypeCastError("only one-dimensional arrays convert");
  // These starting bounds describe an empty array, so the loop does not run if the bounds cannot
  // be read.
  LONG Low = 0, High = -1;
  SafeArrayGetLBound(Array, 1, &Low);
  SafeArrayGetUBound(Array, 1, &High);
  TVariant::TArray Elements;
  // The lower bound need not be 0: bounds 1 to 3 yield elements 0 to 2 of the result.
  for (LONG I = Low; I <= High; ++I) {
    TComVariant Item;
    if (ElementType == VT_VARIANT) {
      if (FAILED(SafeArrayGetElement(Array, &I, Item.Get()))) throw EVariantTypeCastError("unreadable array element");
    } else {
      // An element of a plain type is read into a VARIANT of that type.
      Item.Get()->vt = ElementType;
      // The members of the VARIANT's union share one address, so this one serves for a double or a
      // string pointer too.
      if (FAILED(SafeArrayGetElement(Array, &I, &Item.Get()->llVal)))
        throw EVariantTypeCastError("unreadable array element");
    }
    Elements.push_back(FromComVariant(*Item.Get()));
  }
  return Elements;
}

}  // namespace

TComVariant::TComVariant(const TVariant& Value) {
  // Leaves VT_EMPTY, which is the result for an empty TVariant, as no branch below handles it.
  VariantInit(&FValue);
  std::visit(
      [this](const auto& Held) {
        using T = std::decay_t<decltype(Held)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          FValue.vt = VT_I4;
          FValue.lVal = Held;
        } else if constexpr (std::is_same_v<T, double>) {
          FValue.vt = VT_R8;
          FValue.dblVal = Held;
        } else if constexpr (std::is_same_v<T, std::u16string>) {
          FValue.bstrVal =
              SysAllocStringLen(reinterpret_cast<const OLECHAR*>(Held.data()), static_cast<UINT>(Held.size()));
          // Empty text still gets a non-null string, so null means that memory ran out.
          if (!FValue.bstrVal) OutOfMemory();
          FValue.vt = VT_BSTR;
        } else if constexpr (std::is_same_v<T, TVariant::TArray>) {
          SAFEARRAY* Array = MakeArray(Held);
          VARTYPE Type = VT_EMPTY;
          // Asks the array for the type MakeArray chose, so that vt cannot disagree with the
          // content.
          SafeArrayGetVartype(Array, &Type);
          FValue.vt = static_cast<VARTYPE>(VT_ARRAY | Type);
          FValue.parray = Array;
        }
      },
      Value.Value());
}

void SetOmitted(VARIANT& Value) {
  VariantInit(&Value);
  // Automation's convention for an optional argument left out is this error code passed as a
  // value.
  Value.vt = VT_ERROR;
  Value.scode = DISP_E_PARAMNOTFOUND;
}

TVariant FromComVariant(const VARIANT& Value) {
  const VARIANT* Source = &Value;
  // A reference to a whole variant is followed first, since the tests below need the inner type.
  if (Source->vt == (VT_BYREF | VT_VARIANT)) Source = Source->pvarVal;
  if (Source->vt & VT_ARRAY) {
    SAFEARRAY* Array = (Source->vt & VT_BYREF) ? *Source->pparray : Source->parray;
    return ReadArray(Array, static_cast<VARTYPE>(Source->vt & VT_TYPEMASK));
  }
  switch (Source->vt & ~VT_BYREF) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_BSTR: {
      // A null BSTR stands for empty text, and SysStringLen returns 0 for it.
      const BSTR Text = (Source->vt & VT_BYREF) ? *Source->pbstrVal : Source->bstrVal;
      return std::u16string(reinterpret_cast<const char16_t*>(Text), SysStringLen(Text));
    }
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
      TComVariant Converted;
      // VariantChangeType also follows VT_BYREF, so references need no case of their own. A date
      // becomes its serial day number.
      if (FAILED(VariantChangeType(Converted.Get(), const_cast<VARIANT*>(Source), 0, VT_R8)))
        throw EVariantTypeCastError("no number");
      return Converted.Get()->dblVal;
    }
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_BOOL: {
      TComVariant Converted;
      // True becomes -1. An unsigned 3000000000 does not fit VT_I4 and raises instead of wrapping.
      if (FAILED(VariantChangeType(Converted.Get(), const_cast<VARIANT*>(Source), 0, VT_I4)))
        throw EVariantTypeCastError("integer out of range");
      return static_cast<std::int32_t>(Converted.Get()->lVal);
    }
    default:
      throw EVariantTypeCastError("variant type " + std::to_string(Source->vt) + " has no automation value here");
  }
}
