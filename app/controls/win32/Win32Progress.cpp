/*
 * Runs work on a second thread while the calling thread keeps a progress box responsive. Both
 * share one TBackgroundTask: the work receives it by reference, the loop reads its counts for the
 * text and bar, and the button, close box and Escape call Cancel on it. Cancelling is only a
 * request, so the box stays until the work returns.
 */
#include "app/controls/win32/Win32Progress.h"

#include <commctrl.h>

#include <atomic>
#include <thread>

#include "app/controls/win32/Win32Popup.h"
#include "app/words/Catalogue.h"

namespace {

// Limits how long a new count or the end of the work goes unnoticed when no message arrives.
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
    // Not passed on: the default handling would destroy the window while the loop still uses it.
    case WM_CLOSE: Box->Task->Cancel(); return 0;
    default: return DefWindowProcW(Window, Message, W, L);
  }
}

std::wstring Words(const std::u16string& Text) { return std::wstring(Text.begin(), Text.end()); }

// With caption "Copy", 3 shown of 10 gives "Copy", a line break and "3 / 10"; a total of 0 leaves
// the caption alone.
std::wstring Counted(const std::u16string& Caption, const TBackgroundTask& Task) {
  std::wstring Text(Caption.begin(), Caption.end());
  if (Task.Total() > 0) Text += L"\n" + std::to_wstring(Task.ShownDone()) + L" / " + std::to_wstring(Task.ShownTotal());
  // On the count's line: a third line would run into the bar.
  if (Task.Cancelled())
    Text += Words(Task.Total() > 0 ? SayWide(TWord::CancellingAfterCount) : u"\n" + SayWide(TWord::CancellingText));
  return Text;
}

}  // namespace

void RunWithWin32Progress(HWND Owner, const std::u16string& Caption,
                          const std::function<void(TBackgroundTask& Task)>& Work) {
  // Task and Box are declared before Popup, so they outlive the window that points to them.
  TBackgroundTask Task;
  TProgressBox Box{&Task};
  wchar_t Title[256] = L"";
  if (Owner) GetWindowTextW(Owner, Title, 256);
  const TWin32Popup Popup(Owner, ProgressWindowClass, ProgressProcedure, reinterpret_cast<LPCWSTR>(IDC_WAIT), &Box,
                          Title, 320, 120, 40);
  const HWND Window = Popup.Handle();
  const HWND Text = Popup.Child(L"STATIC", Counted(Caption, Task), SS_LEFT | SS_NOPREFIX, 0, TextId, 10, 8, 300, 48);
  const HWND Bar = Popup.Child(PROGRESS_CLASSW, L"", 0, 0, BarId, 10, 58, 300, 14);
  const HWND Cancel = Popup.Child(L"BUTTON", Words(SayWide(TWord::CancelButton)), BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
                                  IDCANCEL, 214, 82, 96, 28);
  Popup.Show(Cancel);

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
        // PeekMessageW has removed the quit message, so its code is saved to be posted again after
        // the join.
        QuitCode = static_cast<int>(Message.wParam);
        Task.Cancel();
        continue;
      }
      // Tested before IsDialogMessageW, which would consume the key.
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
    // Set only on a change, to spare a repaint at every poll.
    if (Now != Shown) SetWindowTextW(Text, (Shown = Now).c_str());
    if (Task.Total() > 0) {
      SendMessageW(Bar, PBM_SETRANGE32, 0, Task.Total());
      SendMessageW(Bar, PBM_SETPOS, static_cast<WPARAM>(Task.Done()), 0);
    }
  }
  // The thread uses locals by reference, so it must end before they go.
  Worker.join();
  if (Quit) PostQuitMessage(QuitCode);
}
