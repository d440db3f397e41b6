#include "cad/Automation.h"

#include "qrcode/TextCodec.h"

namespace {

std::unique_ptr<TAutomationLookup>& Lookup() {
  static std::unique_ptr<TAutomationLookup> Instance = PlatformAutomationLookup();
  return Instance;
}

std::string Utf8(const std::u16string& Text) { return UTF16ToUTF8(Text); }

// The platform's texts for the two failures (Windows, Japanese).
constexpr const char* NotRegistered = "無効なクラス文字列です";
constexpr const char* NotRunning = "操作は使用できません";

// The name a user knows the application by; for an unknown identifier the
// part before its first period.
std::string ApplicationName(const std::u16string& ProgId) {
  if (ProgId == u"BricscadApp.AcadApplication") return "BricsCAD";
  if (ProgId == u"PCAD_AC_X.AcadApplication") return "ARES";
  if (ProgId == u"DraftSight_AC_X.AcadApplication") return "DraftSight";
  return Utf8(ProgId.substr(0, ProgId.find(u'.')));
}

[[noreturn]] void Unreachable(const std::u16string& ProgId, const char* Why) {
  throw EOleError(ApplicationName(ProgId) + " (" + Utf8(ProgId) + ") に接続できません: " + Why);
}

}  // namespace

std::unique_ptr<TAutomationLookup> SetAutomationLookup(std::unique_ptr<TAutomationLookup> NewLookup) {
  std::unique_ptr<TAutomationLookup> Previous = std::move(Lookup());
  Lookup() = NewLookup ? std::move(NewLookup) : PlatformAutomationLookup();
  return Previous;
}

std::shared_ptr<IAcadApplication> GetCadApplication(const std::u16string& ProgId) {
  const std::optional<std::u16string> ClassId = Lookup()->ClassIdFromProgId(ProgId);
  if (!ClassId) Unreachable(ProgId, NotRegistered);
  std::shared_ptr<IAcadApplication> Application = Lookup()->ActiveObject(*ClassId);
  if (!Application) Unreachable(ProgId, NotRunning);
  return Application;
}

bool IsBricscadRunning() {
  const std::u16string ProgId = u"BricscadApp.AcadApplication";
  const std::optional<std::u16string> ClassId = Lookup()->ClassIdFromProgId(ProgId);
  if (!ClassId) Unreachable(ProgId, NotRegistered);
  // The object found is released at once.
  return Lookup()->ActiveObject(*ClassId) != nullptr;
}
