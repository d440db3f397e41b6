/*
 * Shows a modal list window and returns the index of the chosen line, or nothing.
 * ChooseInWin32List fills the window and runs a message loop of its own until the TChoice on its
 * stack is marked done. The window procedure reaches that same TChoice through the window's user
 * data and records the outcome there.
 */
#include "app/controls/win32/Win32Choice.h"

#include "app/controls/win32/Win32Popup.h"
#include "app/words/Catalogue.h"
#include "text/TextCodec.h"

namespace {

constexpr int ListId = 100;

// Done ends the loop; Chosen stays empty unless a line was taken, so the two are kept apart.
struct TChoice {
  HWND List = nullptr;
  bool Done = false;
  std::optional<std::size_t> Chosen;
};

std::wstring Wide(const std::string& Text) {
  const std::optional<std::u16string> Converted = UTF8ToUTF16(Text);
  // Text that does not convert is still shown, one code unit for each byte.
  const std::u16string Shown = Converted ? *Converted : std::u16string(Text.begin(), Text.end());
  return std::wstring(Shown.begin(), Shown.end());
}

void Take(TChoice& Choice) {
  const LRESULT Selected = SendMessageW(Choice.List, LB_GETCURSEL, 0, 0);
  // An empty list has no selection and reports LB_ERR; the window then closes with nothing chosen.
  if (Selected != LB_ERR) Choice.Chosen = static_cast<std::size_t>(Selected);
  Choice.Done = true;
}

LRESULT CALLBACK ChoiceProcedure(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  auto* Choice = reinterpret_cast<TChoice*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  // Messages sent while the window is being created can come before the pointer is stored.
  if (!Choice) return DefWindowProcW(Window, Message, W, L);
  switch (Message) {
    case WM_COMMAND:
      if (LOWORD(W) == IDOK || (LOWORD(W) == ListId && HIWORD(W) == LBN_DBLCLK)) Take(*Choice);
      if (LOWORD(W) == IDCANCEL) Choice->Done = true;
      return 0;
    case WM_CLOSE: Choice->Done = true; return 0;
    default: return DefWindowProcW(Window, Message, W, L);
  }
}

}  // namespace

std::optional<std::size_t> ChooseInWin32List(HWND Owner, const std::string& Title, const std::string& Prompt,
                                             const std::vector<std::string>& Lines) {
  TChoice Choice;
  const TWin32Popup Popup(Owner, ChoiceWindowClass, ChoiceProcedure, reinterpret_cast<LPCWSTR>(IDC_ARROW), &Choice,
                          Wide(Title), 540, 340, 20);
  Popup.Child(L"STATIC", Wide(Prompt), SS_LEFT | SS_NOPREFIX, 0, -1, 10, 8, 520, 36);
  // Without LBS_SORT the list keeps the order of Lines, so its selection index is also the index
  // into Lines.
  Choice.List = Popup.Child(L"LISTBOX", L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                            WS_EX_CLIENTEDGE, ListId, 10, 46, 520, 246);
  for (const std::string& Line : Lines)
    SendMessageW(Choice.List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(Line).c_str()));
  // A list box does not measure its lines; the horizontal scroll bar depends on this width.
  SendMessageW(Choice.List, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(Popup.Scaled(1600)), 0);
  SendMessageW(Choice.List, LB_SETCURSEL, 0, 0);
  Popup.Child(L"BUTTON", Wide(Say(TWord::LoadButton)), BS_DEFPUSHBUTTON | WS_TABSTOP, 0, IDOK, 330, 302, 96, 28);
  Popup.Child(L"BUTTON", Wide(Say(TWord::CancelButton)), BS_PUSHBUTTON | WS_TABSTOP, 0, IDCANCEL, 434, 302, 96, 28);
  Popup.Show(Choice.List);
  const HWND Window = Popup.Handle();
  MSG Message;
  // Done is tested first, since GetMessageW would otherwise wait for another message after the
  // choice is made.
  while (!Choice.Done && GetMessageW(&Message, nullptr, 0, 0) > 0) {
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_ESCAPE && IsChild(Window, Message.hwnd)) {
      Choice.Done = true;
      continue;
    }
    // Handles Tab and turns Enter into the default button's IDOK.
    if (!IsDialogMessageW(Window, &Message)) {
      TranslateMessage(&Message);
      DispatchMessageW(&Message);
    }
  }
  // This loop has consumed the WM_QUIT, so it is posted again for the caller's loop to end on.
  if (Message.message == WM_QUIT && !Choice.Done) PostQuitMessage(static_cast<int>(Message.wParam));
  return Choice.Chosen;
}
