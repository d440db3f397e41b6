#include "app/controls/win32/Win32Progress.h"

#include <commctrl.h>

#include <atomic>
#include <thread>

namespace {

constexpr int PollMilliseconds = 30;
constexpr int TextId = 100, BarId = 101;

struct TProgressBox {
  TBackgroundTask* Task = nullptr;
};

LRESULT CALLBACK ProgressProcedure(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  auto* Box = reinterpret_cast<TProgressBox*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (!Box) return DefWindowProcW(Window, Message, W, L);
  switch (Message) {
    case WM_COMMAND:
      if (LOWORD(W) == IDCANCEL) Box->Task->Cancel();
      return 0;
    case WM_CLOSE: Box->Task->Cancel(); return 0;
    default: return DefWindowProcW(Window, Message, W, L);
  }
}

std::wstring Counted(const std::u16string& Caption, const TBackgroundTask& Task) {
  std::wstring Text(Caption.begin(), Caption.end());
  if (Task.Total() > 0) Text += L"\n" + std::to_wstring(Task.Done()) + L" / " + std::to_wstring(Task.Total());
  if (Task.Cancelled()) Text += L"\n取り消しています…";
  return Text;
}

}  // namespace

void RunWithWin32Progress(HWND Owner, const std::u16string& Caption,
                          const std::function<void(TBackgroundTask& Task)>& Work) {
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = ProgressProcedure;
  Class.hInstance = Instance;
  Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Class.lpszClassName = ProgressWindowClass;
  RegisterClassExW(&Class);  // fails harmlessly once registered

  HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
  ReleaseDC(nullptr, Screen);
  const auto Scaled = [Dpi](int Pixels) { return MulDiv(Pixels, Dpi, 96); };
  NONCLIENTMETRICSW Metrics{};
  Metrics.cbSize = sizeof Metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0);
  const HFONT Font = CreateFontIndirectW(&Metrics.lfMessageFont);

  RECT Frame{0, 0, Scaled(320), Scaled(120)};
  const DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&Frame, Style, FALSE, WS_EX_DLGMODALFRAME);
  RECT Over{};
  if (Owner) GetWindowRect(Owner, &Over);
  wchar_t Title[256] = L"";
  if (Owner) GetWindowTextW(Owner, Title, 256);
  const HWND Window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_TOPMOST, ProgressWindowClass, Title,
                                     Style, Over.left + Scaled(10), Over.top + Scaled(60), Frame.right - Frame.left,
                                     Frame.bottom - Frame.top, Owner, nullptr, Instance, nullptr);
  TBackgroundTask Task;
  TProgressBox Box{&Task};
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Box));
  const auto Child = [&](const wchar_t* ClassName, const std::wstring& Text, DWORD ChildStyle, int Id, int X, int Y, int W,
                         int H) {
    const HWND Made = CreateWindowExW(0, ClassName, Text.c_str(), WS_CHILD | WS_VISIBLE | ChildStyle, Scaled(X), Scaled(Y),
                                      Scaled(W), Scaled(H), Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)),
                                      Instance, nullptr);
    SendMessageW(Made, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    return Made;
  };
  const HWND Text = Child(L"STATIC", Counted(Caption, Task), SS_LEFT | SS_NOPREFIX, TextId, 10, 8, 300, 48);
  const HWND Bar = Child(PROGRESS_CLASSW, L"", 0, BarId, 10, 58, 300, 14);
  const HWND Cancel = Child(L"BUTTON", L"キャンセル", BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, 214, 82, 96, 28);

  if (Owner) EnableWindow(Owner, FALSE);
  ShowWindow(Window, SW_SHOW);
  SetFocus(Cancel);

  std::atomic<bool> Finished{false};
  std::thread Worker([&] {
    Work(Task);
    Finished = true;
  });
  std::wstring Shown;
  bool Quit = false;
  int QuitCode = 0;
  while (!Finished) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, PollMilliseconds, QS_ALLINPUT);
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
      if (Message.message == WM_QUIT) {
        // Kept for the window's own loop; the work is asked to stop.
        Quit = true;
        QuitCode = static_cast<int>(Message.wParam);
        Task.Cancel();
        continue;
      }
      if (Message.message == WM_KEYDOWN && Message.wParam == VK_ESCAPE && IsChild(Window, Message.hwnd)) {
        Task.Cancel();
        continue;
      }
      if (!IsDialogMessageW(Window, &Message)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
      }
    }
    const std::wstring Now = Counted(Caption, Task);
    if (Now != Shown) SetWindowTextW(Text, (Shown = Now).c_str());
    if (Task.Total() > 0) {
      SendMessageW(Bar, PBM_SETRANGE32, 0, Task.Total());
      SendMessageW(Bar, PBM_SETPOS, static_cast<WPARAM>(Task.Done()), 0);
    }
  }
  Worker.join();
  if (Quit) PostQuitMessage(QuitCode);
  if (Owner) EnableWindow(Owner, TRUE);
  DestroyWindow(Window);
  DeleteObject(Font);
  if (Owner) SetActiveWindow(Owner);
}
