/*
 * Turns a program identifier into the running CAD application's object, or into an EOleError that
 * names the application and the reason. FindRunning does the search for the three public lookups,
 * which differ in what they make of its outcome: GetCadApplication raises when nothing runs,
 * RunningCadApplication turns an EOleError into null, and IsCadApplicationRunning lets the error
 * through. An EOleError from the lookup itself goes through Unreachable, which nests its words as
 * the reason.
 */
#include "cad/Automation.h"

#include <algorithm>

#include "cad/CadApplications.h"
#include "text/TextCodec.h"

namespace {

std::string Utf8(const std::u16string& Text) { return UTF16ToUTF8(Text); }

// The name a user knows the application by; for an unknown identifier the
// part before its first period.
std::string ApplicationName(const std::u16string& ProgId) {
  if (const TCadApplication* Known = CadApplicationOfProgId(ProgId)) return std::string(Known->Name);
  // An unlisted "Foo.Application.2" becomes "Foo"; without a period, find gives npos and substr
  // keeps the whole identifier.
  return Utf8(ProgId.substr(0, ProgId.find(u'.')));
}

}  // namespace

std::optional<std::u16string> ProgIdOfApplication(std::string_view Name) {
  const TCadApplication* Known = CadApplicationNamed(Name);
  if (!Known || Known->ProgId.empty()) return std::nullopt;
  return std::u16string(Known->ProgId);
}

namespace {

[[noreturn]] void Unreachable(const std::u16string& ProgId, TSaid Why) {
  throw EOleError(TSaid{
      TWord::CannotConnect, {{"application", ApplicationName(ProgId)}, {"progid", Utf8(ProgId)}}, {{"why", Why}}});
}

std::shared_ptr<IAcadApplication> RunningObject(TAutomationLookup& Lookup, const std::u16string& ProgId,
                                                const std::u16string& ClassId) {
  try {
    return Lookup.ActiveObject(ClassId);
  } catch (const EOleError& Error) {
    Unreachable(ProgId, Error.Said());
  }
}

// The running application under ProgId or, failing that, under the
// versioned identifiers of its entry; nothing when none runs. Raises when
// none of them is registered.
std::shared_ptr<IAcadApplication> FindRunning(TAutomationLookup& Lookup, const std::u16string& ProgId) {
  bool Registered = false;
  for (const std::u16string& Each : ProgIdsToTry(ProgId)) {
    std::optional<std::u16string> ClassId;
    try {
      ClassId = Lookup.ClassIdFromProgId(Each);
    } catch (const EOleError& Error) {
      // A failed lookup, unlike an unregistered identifier, ends the search: the identifiers after
      // this one are not tried.
      Unreachable(Each, Error.Said());
    }
    if (!ClassId) continue;
    // Set before the instance is looked for, so an application that is registered but not running
    // ends in null, not in the error below.
    Registered = true;
    if (std::shared_ptr<IAcadApplication> Application = RunningObject(Lookup, Each, *ClassId)) return Application;
  }
  if (!Registered) Unreachable(ProgId, Lookup.NotRegistered());
  return nullptr;
}

}  // namespace

std::shared_ptr<IAcadApplication> GetCadApplication(TAutomationLookup& Lookup, const std::u16string& ProgId) {
  std::shared_ptr<IAcadApplication> Application = FindRunning(Lookup, ProgId);
  if (Application) return Application;
  const TCadApplication* Known = CadApplicationOfProgId(ProgId);
  if (Known && Known->MayHideFromAutomation)
    Unreachable(ProgId, TSaid{TWord::HiddenFromAutomation,
                              {{"application", std::string(Known->Name)}},
                              {{"why", Lookup.NotRunning()}}});
  // Unreachable is [[noreturn]], so the function needs no return value here.
  Unreachable(ProgId, Lookup.NotRunning());
}

std::shared_ptr<IAcadApplication> RunningCadApplication(TAutomationLookup& Lookup, const std::u16string& ProgId) {
  try {
    return FindRunning(Lookup, ProgId);
  } catch (const EOleError&) {
    return nullptr;
  }
}

bool IsCadApplicationRunning(TAutomationLookup& Lookup, const std::u16string& ProgId) {
  // The object found is released at once.
  return FindRunning(Lookup, ProgId) != nullptr;
}
