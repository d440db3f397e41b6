// Window calls where there is no CAD window to call: nothing happens, and
// the waits wait.

#include <chrono>
#include <thread>

#include "cad/WindowCalls.h"

namespace {

class TStandInCalls : public TNoWindowCalls {
 public:
  void Sleep(std::int32_t Milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
  }
};

}  // namespace

std::unique_ptr<TWindowCalls> PlatformWindowCalls() { return std::make_unique<TStandInCalls>(); }
