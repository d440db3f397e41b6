// Automation where there is no COM: the CAD identifiers are known,
// and no CAD application ever runs here.

#include "cad/Automation.h"
#include "cad/CadApplications.h"

namespace {

class TStandInLookup : public TAutomationLookup {
 public:
  std::optional<std::u16string> ClassIdFromProgId(const std::u16string& ProgId) override {
    for (const TCadApplication& Known : CadApplications)
      if (ProgId == Known.ProgId) return u"{" + ProgId + u"}";
    return std::nullopt;
  }
  std::shared_ptr<IAcadApplication> ActiveObject(const std::u16string&) override { return nullptr; }
  bool ReachesApplications() override { return false; }
};

}  // namespace

std::unique_ptr<TAutomationLookup> PlatformAutomationLookup() { return std::make_unique<TStandInLookup>(); }

// No COM here: nothing to start.
TAutomationThread::TAutomationThread() = default;
TAutomationThread::~TAutomationThread() = default;
