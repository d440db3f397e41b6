// The window calls of the insertion routes over the Win32 functions.

#include <windows.h>

#include "cad/WindowCalls.h"

namespace {

::HWND Handle(std::intptr_t Window) { return reinterpret_cast<::HWND>(Window); }

// The leading :: in each body is needed: without it the name would find the member itself, not the
// Win32 function.
class TWin32Calls : public TWindowCalls {
 public:
  bool IsIconic(std::intptr_t Window) override { return ::IsIconic(Handle(Window)) != FALSE; }
  void OpenIcon(std::intptr_t Window) override { ::OpenIcon(Handle(Window)); }
  void SetForegroundWindow(std::intptr_t Window) override { ::SetForegroundWindow(Handle(Window)); }
  std::intptr_t GetForegroundWindow() override { return reinterpret_cast<std::intptr_t>(::GetForegroundWindow()); }
  // Each call sends half a keystroke, so a press with true needs a later call with false, or
  // Escape stays down for the whole system.
  void EscapeKey(bool Down) override {
    const auto Scan = static_cast<BYTE>(MapVirtualKeyW(VK_ESCAPE, MAPVK_VK_TO_VSC));
    keybd_event(VK_ESCAPE, Scan, Down ? 0 : KEYEVENTF_KEYUP, 0);
  }
  void Sleep(std::int32_t Milliseconds) override { ::Sleep(static_cast<DWORD>(Milliseconds)); }
};

}  // namespace

// The caller owns the result; the class holds no state, so separate instances behave alike.
std::unique_ptr<TWindowCalls> PlatformWindowCalls() { return std::make_unique<TWin32Calls>(); }
