// Automation where there is no COM: the three CAD identifiers are known,
// and no CAD application ever runs here.

#include <array>

#include "cad/Automation.h"

namespace {

class TStandInLookup : public TAutomationLookup {
 public:
  std::optional<std::u16string> ClassIdFromProgId(const std::u16string& ProgId) override {
    static constexpr std::array<std::u16string_view, 3> Known = {
        u"BricscadApp.AcadApplication", u"PCAD_AC_X.AcadApplication", u"DraftSight_AC_X.AcadApplication"};
    for (std::u16string_view Id : Known)
      if (ProgId == Id) return u"{" + ProgId + u"}";
    return std::nullopt;
  }
  std::shared_ptr<IAcadApplication> ActiveObject(const std::u16string&) override { return nullptr; }
};

}  // namespace

std::unique_ptr<TAutomationLookup> PlatformAutomationLookup() { return std::make_unique<TStandInLookup>(); }

// No COM here: nothing to start.
TAutomationThread::TAutomationThread() = default;
TAutomationThread::~TAutomationThread() = default;
