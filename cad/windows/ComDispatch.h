#pragma once
// One automation object reached late-bound: members called by name, each
// name looked up once per object (GetIDsOfNames) and its DISPID kept.

#include <oaidl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/windows/ComVariant.h"

// Holds one reference to an IDispatch, released when the last holder goes.
class TDispatch {
 public:
  // Takes over the reference the caller holds on Object (not null).
  explicit TDispatch(IDispatch* Object) : FObject(Object) {}
  ~TDispatch() { FObject->Release(); }
  TDispatch(const TDispatch&) = delete;
  TDispatch& operator=(const TDispatch&) = delete;

  IDispatch* Object() const { return FObject; }

  // Calls Member with Arguments in the order the member declares them
  // (Kind: DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT)
  // and returns its result. Raises EOleError with the server's or the
  // system's words when the name is unknown or the call fails.
  void Invoke(const std::u16string& Member, WORD Kind, std::vector<VARIANT>& Arguments, TComVariant& Result);

  // The object a member returns; raises EOleError when it returns none.
  std::shared_ptr<TDispatch> GetObject(const std::u16string& Member, std::vector<VARIANT>& Arguments,
                                       WORD Kind = DISPATCH_PROPERTYGET);

 private:
  DISPID Id(const std::u16string& Member);

  IDispatch* FObject;
  std::map<std::u16string, DISPID> FIds;
};
