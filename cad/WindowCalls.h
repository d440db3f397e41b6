#pragma once
// The window calls of the insertion routes and their blocking waits, behind
// one interface: the platform's calls on Windows, a stand-in elsewhere
// (window calls do nothing, waits wait), a recording fake in tests.

#include <cstdint>
#include <memory>

class TWindowCalls {
 public:
  virtual ~TWindowCalls() = default;
  virtual bool IsIconic(std::intptr_t Window) = 0;
  virtual void OpenIcon(std::intptr_t Window) = 0;
  virtual void SetForegroundWindow(std::intptr_t Window) = 0;
  virtual std::intptr_t GetForegroundWindow() = 0;
  // A synthesised press of the Escape key: down, or up.
  virtual void EscapeKey(bool Down) = 0;
  // Blocks the thread for Milliseconds.
  virtual void Sleep(std::int32_t Milliseconds) = 0;
};

// Window calls that do nothing and waits that return at once: the base of
// the platform stand-in, and a way to run the routes without their waits.
class TNoWindowCalls : public TWindowCalls {
 public:
  bool IsIconic(std::intptr_t) override { return false; }
  void OpenIcon(std::intptr_t) override {}
  void SetForegroundWindow(std::intptr_t) override {}
  std::intptr_t GetForegroundWindow() override { return 0; }
  void EscapeKey(bool) override {}
  void Sleep(std::int32_t) override {}
};

// The platform's own calls.
std::unique_ptr<TWindowCalls> PlatformWindowCalls();
