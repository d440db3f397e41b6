#include "app/controls/win32/Win32Choice.h"

#include "qrcode/TextCodec.h"

namespace {

constexpr int ListId = 100;

struct TChoice {
  HWND List = nullptr;
  bool Done = false;
  std::optional<std::size_t> Chosen;
};

std::wstring Wide(const std::string& Text) {
  const std::optional<std::u16string> Converted = UTF8ToUTF16(Text);
  const std::u16string Shown = Converted ? *Converted : std::u16string(Text.begin(), Text.end());
  return std::wstring(Shown.begin(), Shown.end());
}

void Take(TChoice& Choice) {
  const LRESULT Selected = SendMessageW(Choice.List, LB_GETCURSEL, 0, 0);
  if (Selected != LB_ERR) Choice.Chosen = static_cast<std::size_t>(Selected);
  Choice.Done = true;
}

LRESULT CALLBACK ChoiceProcedure(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  auto* Choice = reinterpret_cast<TChoice*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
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
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = ChoiceProcedure;
  Class.hInstance = Instance;
  Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Class.lpszClassName = ChoiceWindowClass;
  RegisterClassExW(&Class);  // fails harmlessly once registered

  HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
  ReleaseDC(nullptr, Screen);
  const auto Scaled = [Dpi](int Pixels) { return MulDiv(Pixels, Dpi, 96); };
  NONCLIENTMETRICSW Metrics{};
  Metrics.cbSize = sizeof Metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0);
  const HFONT Font = CreateFontIndirectW(&Metrics.lfMessageFont);

  const int Width = Scaled(540), Height = Scaled(340);
  RECT Frame{0, 0, Width, Height};
  const DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&Frame, Style, FALSE, WS_EX_DLGMODALFRAME);
  RECT Over{};
  if (Owner) GetWindowRect(Owner, &Over);
  const std::wstring TitleText = Wide(Title);
  const HWND Window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_TOPMOST, ChoiceWindowClass,
                                     TitleText.c_str(), Style, Over.left + Scaled(20), Over.top + Scaled(20),
                                     Frame.right - Frame.left, Frame.bottom - Frame.top, Owner, nullptr, Instance, nullptr);
  TChoice Choice;
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Choice));
  const auto Child = [&](const wchar_t* ClassName, const std::wstring& Text, DWORD ChildStyle, DWORD ExStyle, int Id,
                         int X, int Y, int W, int H) {
    const HWND Made = CreateWindowExW(ExStyle, ClassName, Text.c_str(), WS_CHILD | WS_VISIBLE | ChildStyle, Scaled(X),
                                      Scaled(Y), Scaled(W), Scaled(H), Window,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), Instance, nullptr);
    SendMessageW(Made, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    return Made;
  };
  Child(L"STATIC", Wide(Prompt), SS_LEFT | SS_NOPREFIX, 0, -1, 10, 8, 520, 36);
  Choice.List = Child(L"LISTBOX", L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                      WS_EX_CLIENTEDGE, ListId, 10, 46, 520, 246);
  for (const std::string& Line : Lines) SendMessageW(Choice.List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(Line).c_str()));
  SendMessageW(Choice.List, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(Scaled(1600)), 0);
  SendMessageW(Choice.List, LB_SETCURSEL, 0, 0);
  Child(L"BUTTON", L"読み込む", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, IDOK, 330, 302, 96, 28);
  Child(L"BUTTON", L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 0, IDCANCEL, 434, 302, 96, 28);

  if (Owner) EnableWindow(Owner, FALSE);
  ShowWindow(Window, SW_SHOW);
  SetFocus(Choice.List);
  MSG Message;
  while (!Choice.Done && GetMessageW(&Message, nullptr, 0, 0) > 0) {
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_ESCAPE && IsChild(Window, Message.hwnd)) {
      Choice.Done = true;
      continue;
    }
    if (!IsDialogMessageW(Window, &Message)) {
      TranslateMessage(&Message);
      DispatchMessageW(&Message);
    }
  }
  if (Message.message == WM_QUIT && !Choice.Done) PostQuitMessage(static_cast<int>(Message.wParam));
  if (Owner) EnableWindow(Owner, TRUE);
  DestroyWindow(Window);
  DeleteObject(Font);
  if (Owner) SetActiveWindow(Owner);
  return Choice.Chosen;
}
