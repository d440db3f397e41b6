// The native list the window chooses from: the user's action on it, made
// from a timer while its own message loop runs, gives the line chosen or
// none; the owner is usable again afterwards.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "app/controls/win32/Win32Choice.h"

namespace {

// The step for Act to perform, held here because a timer callback takes no argument of its own.
// ChooseWith fills it and starts the timer before it enters the blocking ChooseInWin32List, whose
// message loop then dispatches the ticks to Act.
std::function<void(HWND List, HWND Window)> Action;

void CALLBACK Act(HWND, UINT, UINT_PTR Timer, DWORD) {
  const HWND Window = FindWindowW(ChoiceWindowClass, nullptr);
  // The list is not up yet: the timer stays alive, so the next tick, 50 ms later, tries again.
  if (!Window) return;
  // The timer repeats until killed; killing it before the action keeps a later tick from acting
  // twice.
  KillTimer(nullptr, Timer);
  Action(FindWindowExW(Window, nullptr, L"LISTBOX", nullptr), Window);
}

std::optional<std::size_t> ChooseWith(HWND Owner, std::function<void(HWND, HWND)> Do) {
  Action = std::move(Do);
  SetTimer(nullptr, 0, 50, Act);
  return ChooseInWin32List(
      Owner, "図面の QR コード", "選んでください:",
      {"QR_会議室  2-M  25 x 25  配置 1  会議室", "QR_URL  5-H  37 x 37  配置 0  https://", "読めません: x"});
}

}  // namespace

TEST(Win32Choice, TheUsersActionGivesTheLineOrNone) {
  const HWND Owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                     nullptr, nullptr, nullptr);
  struct TCase {
    const char* What;
    std::function<void(HWND, HWND)> Do;
    std::optional<std::size_t> Chosen;
  };
  const TCase Cases[] = {
      {"the first line is selected: OK takes it", [](HWND, HWND W) { SendMessageW(W, WM_COMMAND, IDOK, 0); }, 0},
      {"another line, then OK",
       [](HWND L, HWND W) {
         SendMessageW(L, LB_SETCURSEL, 1, 0);
         SendMessageW(W, WM_COMMAND, IDOK, 0);
       },
       1},
      {"a double click",
       [](HWND L, HWND W) {
         SendMessageW(L, LB_SETCURSEL, 2, 0);
         SendMessageW(W, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(L), LBN_DBLCLK), reinterpret_cast<LPARAM>(L));
       },
       2},
      {"Cancel", [](HWND, HWND W) { SendMessageW(W, WM_COMMAND, IDCANCEL, 0); }, std::nullopt},
      {"Esc in the list", [](HWND L, HWND) { PostMessageW(L, WM_KEYDOWN, VK_ESCAPE, 0); }, std::nullopt},
      {"the window closed", [](HWND, HWND W) { PostMessageW(W, WM_CLOSE, 0, 0); }, std::nullopt},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(ChooseWith(Owner, C.Do), C.Chosen);
    EXPECT_TRUE(IsWindowEnabled(Owner));
    // A window left over would be found by Act in the next case and get its action.
    EXPECT_EQ(FindWindowW(ChoiceWindowClass, nullptr), nullptr);
  }
  DestroyWindow(Owner);
}
