// The window tests' user on the native Windows backend: the messages a
// user's clicks, choices and typing make the controls send.

#include "FormDriver.h"
#include "app/Form77.h"
#include "app/controls/win32/Win32Form.h"
#include "app/controls/win32/Win32Progress.h"

#include <map>
#include <string>

namespace {

// Drives the form by window messages, sent to controls that are looked up by name in the form
// MakeBackend created last. Where Windows sends no notification for a change made by program, the
// driver sends the parent that notification itself. Actions given to Later wait in a static map
// under their timer's id, until a message loop on this thread dispatches the timer to Fire.
// MakeBackend has to come before any call that reaches a control or the window.
class TWin32FormDriver : public TFormDriver {
 public:
  std::unique_ptr<TFormBackend> MakeBackend(std::shared_ptr<TDialogs> Dialogs) override {
    auto Backend = std::make_unique<TWin32Form>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight,
                                                std::move(Dialogs));
    // Only a borrowed pointer: the caller owns the form, so the driver can use it no longer than
    // the caller keeps it.
    FForm = Backend.get();
    return Backend;
  }
  // SendMessageW returns only when the click has been handled, so what must happen during a
  // handler that runs its own message loop has to be given to Later first.
  void Click(const char* Name) override { SendMessageW(Control(Name), BM_CLICK, 0, 0); }
  void Select(const char* ComboName, int Index) override {
    const HWND Combo = Control(ComboName);
    SendMessageW(Combo, CB_SETCURSEL, static_cast<WPARAM>(Index), 0);
    // CB_SETCURSEL changes the selection without sending CBN_SELCHANGE.
    Notify(Combo, CBN_SELCHANGE);
  }
  void Type(const char* ComboName, const std::u16string& Text) override {
    const HWND Combo = Control(ComboName);
    SetWindowTextW(Combo, reinterpret_cast<const wchar_t*>(Text.c_str()));
    Notify(Combo, CBN_EDITCHANGE);
  }
  void Leave(const char* ComboName) override { Notify(Control(ComboName), CBN_KILLFOCUS); }
  // The edit control reports the new text itself, as it does for typing.
  void TypeInto(const char* EditName, const std::u16string& Text) override {
    SetWindowTextW(Control(EditName), reinterpret_cast<const wchar_t*>(Text.c_str()));
  }
  // Unlike Type, sends no CBN_EDITCHANGE after the text is set.
  void SetListText(const char* ComboName, const std::u16string& Text) override {
    SetWindowTextW(Control(ComboName), reinterpret_cast<const wchar_t*>(Text.c_str()));
  }
  void Resize(int Width, int Height) override {
    const HWND Window = FForm->Handle();
    RECT Frame{0, 0, Width, Height};
    // Width and Height are the client area. The call moves the edges outward: with 8 pixel
    // borders, 0 to 300 becomes -8 to 308, hence the width of 316 from right minus left.
    AdjustWindowRectEx(&Frame, static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Window, GWL_EXSTYLE)));
    SetWindowPos(Window, nullptr, 0, 0, Frame.right - Frame.left, Frame.bottom - Frame.top, SWP_NOMOVE | SWP_NOZORDER);
  }
  void Later(int Milliseconds, std::function<void()> Action) override {
    // Without a window SetTimer picks a new id itself, and that id is the key Fire looks up.
    const UINT_PTR Id = SetTimer(nullptr, 0, static_cast<UINT>(Milliseconds), &TWin32FormDriver::Fire);
    Pending()[Id] = std::move(Action);
  }
  bool ProgressShown() override { return ProgressBox() != nullptr; }
  void CancelProgress() override { SendMessageW(GetDlgItem(ProgressBox(), IDCANCEL), BM_CLICK, 0, 0); }
  std::u16string ClipboardText() override {
    std::u16string Text;
    if (!OpenClipboard(nullptr)) return Text;
    if (const HANDLE Data = GetClipboardData(CF_UNICODETEXT))
      if (const auto* Chars = static_cast<const char16_t*>(GlobalLock(Data))) {
        Text = Chars;
        GlobalUnlock(Data);
      }
    CloseClipboard();
    return Text;
  }

 private:
  static std::map<UINT_PTR, std::function<void()>>& Pending() {
    static std::map<UINT_PTR, std::function<void()>> Actions;
    return Actions;
  }
  static void CALLBACK Fire(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    const auto Found = Pending().find(Id);
    if (Found == Pending().end()) return;
    // Taken out of the map before it runs, so the action can call Later or run a message loop
    // without disturbing its own entry.
    const std::function<void()> Action = std::move(Found->second);
    Pending().erase(Found);
    Action();
  }
  // The progress box of this thread, when shown.
  static HWND ProgressBox() {
    HWND Found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Parameter) -> BOOL {
          wchar_t Class[64] = L"";
          GetClassNameW(Window, Class, 64);
          // TRUE goes on to the next window; FALSE below ends the search at the first match.
          if (std::wstring(Class) != ProgressWindowClass || !IsWindowVisible(Window)) return TRUE;
          *reinterpret_cast<HWND*>(Parameter) = Window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&Found));
    return Found;
  }
  HWND Control(const char* Name) const { return FForm->ControlHandle(Name); }
  // What the control tells its window after the user's action.
  void Notify(HWND Control, WORD Code) const {
    SendMessageW(GetParent(Control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Control), Code),
                 reinterpret_cast<LPARAM>(Control));
  }
  TWin32Form* FForm = nullptr;
};

}  // namespace

std::unique_ptr<TFormDriver> MakeFormDriver() { return std::make_unique<TWin32FormDriver>(); }
