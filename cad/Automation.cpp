#include "cad/Automation.h"

#include <algorithm>

#include "cad/CadApplications.h"
#include "text/TextCodec.h"

namespace {

std::string Utf8(const std::u16string& Text) { return UTF16ToUTF8(Text); }

// The name a user knows the application by; for an unknown identifier the
// part before its first period.
std::string ApplicationName(const std::u16string& ProgId) {
  for (const TCadApplication& Known : CadApplications)
    if (ProgId == Known.ProgId) return std::string(Known.Name);
  return Utf8(ProgId.substr(0, ProgId.find(u'.')));
}

}  // namespace

std::optional<std::u16string> ProgIdOfApplication(std::string_view Name) {
  const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
  for (const TCadApplication& Known : CadApplications) {
    const std::string_view KnownName = Known.Name;
    if (KnownName.size() == Name.size() &&
        std::equal(Name.begin(), Name.end(), KnownName.begin(), [&](char A, char B) { return Lower(A) == Lower(B); }))
      return std::u16string(Known.ProgId);
  }
  return std::nullopt;
}

namespace {

[[noreturn]] void Unreachable(const std::u16string& ProgId, const std::string& Why) {
  throw EOleError(ApplicationName(ProgId) + " (" + Utf8(ProgId) + ") に接続できません: " + Why);
}

// The class identifier of ProgId; raises when it is not registered.
std::u16string ClassIdOf(TAutomationLookup& Lookup, const std::u16string& ProgId) {
  std::optional<std::u16string> ClassId;
  try {
    ClassId = Lookup.ClassIdFromProgId(ProgId);
  } catch (const EOleError& Error) {
    Unreachable(ProgId, Error.what());
  }
  if (!ClassId) Unreachable(ProgId, Lookup.NotRegisteredText());
  return *ClassId;
}

std::shared_ptr<IAcadApplication> RunningObject(TAutomationLookup& Lookup, const std::u16string& ProgId,
                                                const std::u16string& ClassId) {
  try {
    return Lookup.ActiveObject(ClassId);
  } catch (const EOleError& Error) {
    Unreachable(ProgId, Error.what());
  }
}

}  // namespace

std::shared_ptr<IAcadApplication> GetCadApplication(TAutomationLookup& Lookup, const std::u16string& ProgId) {
  std::shared_ptr<IAcadApplication> Application = RunningObject(Lookup, ProgId, ClassIdOf(Lookup, ProgId));
  if (!Application) Unreachable(ProgId, Lookup.NotRunningText());
  return Application;
}

bool IsBricscadRunning(TAutomationLookup& Lookup) {
  const std::u16string ProgId(BricsCAD.ProgId);
  // The object found is released at once.
  return RunningObject(Lookup, ProgId, ClassIdOf(Lookup, ProgId)) != nullptr;
}
