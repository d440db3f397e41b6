#pragma once
// One automation object reached late-bound: members called by name, each
// name looked up once (GetIDsOfNames) and its DISPID kept: per object, or
// shared by the objects of one collection, whose members of one name are
// one member of their common interface.

#include <oaidl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/windows/ComVariant.h"

// Holds one reference to an IDispatch, released when the last holder goes.
class TDispatch {
 public:
  using TIds = std::map<std::u16string, DISPID>;
  // Takes over the reference the caller holds on Object (not null); the
  // looked-up names go into Ids, shared with others, or its own.
  explicit TDispatch(IDispatch* Object, std::shared_ptr<TIds> Ids = nullptr)
      : FObject(Object), FIds(Ids ? std::move(Ids) : std::make_shared<TIds>()) {}
  ~TDispatch() { FObject->Release(); }
  TDispatch(const TDispatch&) = delete;
  TDispatch& operator=(const TDispatch&) = delete;

  IDispatch* Object() const { return FObject; }

  // Calls Member with Arguments in the order the member declares them
  // (Kind: DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT)
  // and returns its result. Raises EOleError with the server's or the
  // system's words when the name is unknown or the call fails.
  void Invoke(const std::u16string& Member, WORD Kind, std::vector<VARIANT>& Arguments, TComVariant& Result);

  // The object a member returns, its names looked up into Ids (see the
  // constructor); raises EOleError when it returns none.
  std::shared_ptr<TDispatch> GetObject(const std::u16string& Member, std::vector<VARIANT>& Arguments,
                                       WORD Kind = DISPATCH_PROPERTYGET, std::shared_ptr<TIds> Ids = nullptr);

 private:
  DISPID Id(const std::u16string& Member);

  IDispatch* FObject;
  std::shared_ptr<TIds> FIds;
};
