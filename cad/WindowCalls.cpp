/*
 * Holds the one window call object of the process, made on first use and exchangeable at run time.
 */
#include "cad/WindowCalls.h"

namespace {

std::unique_ptr<TWindowCalls>& Calls() {
  static std::unique_ptr<TWindowCalls> Instance = PlatformWindowCalls();
  return Instance;
}

}  // namespace

std::unique_ptr<TWindowCalls> SetWindowCalls(std::unique_ptr<TWindowCalls> NewCalls) {
  std::unique_ptr<TWindowCalls> Previous = std::move(Calls());
  // A null NewCalls brings the platform's calls back, so the holder is not left empty.
  Calls() = NewCalls ? std::move(NewCalls) : PlatformWindowCalls();
  return Previous;
}

TWindowCalls& WindowCalls() { return *Calls(); }
