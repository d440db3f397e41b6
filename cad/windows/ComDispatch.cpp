/*
 * Carries out late-bound calls: a member's name becomes a DISPID through the cache in FIds, the
 * arguments are laid out for COM, and a failing HRESULT leaves as EOleError. GetObject builds on
 * Invoke and wraps the returned object in a new TDispatch. Arguments stay the caller's; only
 * bitwise copies are made here.
 */
#include "cad/windows/ComDispatch.h"

#include <algorithm>

#include "cad/Automation.h"
#include "cad/windows/ComError.h"
#include "text/TextCodec.h"

DISPID TDispatch::Id(const std::u16string& Member) {
  const auto Found = FIds->find(Member);
  if (Found != FIds->end()) return Found->second;
  // GetIDsOfNames wants a pointer to mutable text, so it gets a copy.
  std::u16string Name = Member;
  LPOLESTR Names[] = {reinterpret_cast<LPOLESTR>(Name.data())};
  DISPID Id = DISPID_UNKNOWN;
  const HRESULT Result = FObject->GetIDsOfNames(IID_NULL, Names, 1, LOCALE_USER_DEFAULT, &Id);
  // Raised before the name is stored, so a failed lookup is tried again next time.
  if (FAILED(Result)) RaiseOleError(Result, Member);
  FIds->emplace(Member, Id);
  return Id;
}

void TDispatch::Invoke(const std::u16string& Member, WORD Kind, std::vector<VARIANT>& Arguments, TComVariant& Result) {
  const DISPID Member_Id = Id(Member);
  // COM takes the arguments last first.
  std::vector<VARIANT> Reversed(Arguments.rbegin(), Arguments.rend());
  DISPPARAMS Parameters{Reversed.data(), nullptr, static_cast<UINT>(Reversed.size()), 0};
  // A property put must mark its new value with this named argument.
  DISPID PutId = DISPID_PROPERTYPUT;
  if (Kind == DISPATCH_PROPERTYPUT) {
    Parameters.rgdispidNamedArgs = &PutId;
    Parameters.cNamedArgs = 1;
  }
  EXCEPINFO Exception{};
  UINT BadArgument = 0;
  const HRESULT Outcome =
      FObject->Invoke(Member_Id, IID_NULL, LOCALE_USER_DEFAULT, Kind, &Parameters,
                      Kind == DISPATCH_PROPERTYPUT ? nullptr : Result.Get(), &Exception, &BadArgument);
  if (FAILED(Outcome)) {
    // The description and the help file are ours to free.
    struct TFree {
      EXCEPINFO& E;
      ~TFree() {
        SysFreeString(E.bstrSource);
        SysFreeString(E.bstrDescription);
        SysFreeString(E.bstrHelpFile);
      }
    } Free{Exception};
    // A server may postpone its texts; they have to be filled in before RaiseOleError reads them.
    // Free releases them as the exception leaves.
    if (Outcome == DISP_E_EXCEPTION && Exception.pfnDeferredFillIn) Exception.pfnDeferredFillIn(&Exception);
    RaiseOleError(Outcome, Member, Outcome == DISP_E_EXCEPTION ? &Exception : nullptr);
  }
}

std::shared_ptr<TDispatch> TDispatch::GetObject(const std::u16string& Member, std::vector<VARIANT>& Arguments,
                                                WORD Kind, std::shared_ptr<TIds> Ids) {
  TComVariant Result;
  Invoke(Member, Kind, Arguments, Result);
  VARIANT& Value = *Result.Get();
  IDispatch* Object = nullptr;
  if (Value.vt == VT_DISPATCH && Value.pdispVal) {
    Object = Value.pdispVal;
    // Result releases its own reference when it goes, so the wrapper needs another. QueryInterface
    // in the other branch adds one itself.
    Object->AddRef();
  } else if (Value.vt == VT_UNKNOWN && Value.punkVal) {
    if (FAILED(Value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&Object)))) Object = nullptr;
  }
  if (!Object) throw EOleError(UTF16ToUTF8(Member) + ": no object returned");
  return std::make_shared<TDispatch>(Object, std::move(Ids));
}
