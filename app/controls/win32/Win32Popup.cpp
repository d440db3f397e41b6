/*
 * Ties a popup window and its font to one object's lifetime. The constructor reads the screen's
 * dots per inch first, because Scaled depends on them for the frame and for each child, then makes
 * the font and a hidden window. Child fills that window and Show reveals it without waiting, so
 * the caller must run the message loop.
 */
#include "app/controls/win32/Win32Popup.h"

TWin32Popup::TWin32Popup(HWND Owner, const wchar_t* ClassName, WNDPROC Procedure, LPCWSTR Cursor, void* Data,
                         const std::wstring& Title, int Width, int Height, int Offset)
    : FOwner(Owner) {
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = Procedure;
  Class.hInstance = Instance;
  Class.hCursor = LoadCursorW(nullptr, Cursor);
  // Windows expects a system colour index plus one here, so that index 0 is not taken for no
  // brush.
  Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  Class.lpszClassName = ClassName;
  RegisterClassExW(&Class);  // fails harmlessly once registered

  HDC Screen = GetDC(nullptr);
  FDpi = GetDeviceCaps(Screen, LOGPIXELSY);
  ReleaseDC(nullptr, Screen);
  NONCLIENTMETRICSW Metrics{};
  Metrics.cbSize = sizeof Metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0);
  FFont = CreateFontIndirectW(&Metrics.lfMessageFont);

  // The client area, grown by the borders: 320 x 120 at 144 dots per inch starts as 480 x 180.
  // Left and top may turn negative, hence the subtractions below.
  RECT Frame{0, 0, Scaled(Width), Scaled(Height)};
  const DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&Frame, Style, FALSE, WS_EX_DLGMODALFRAME);
  RECT Over{};
  if (Owner) GetWindowRect(Owner, &Over);
  FWindow = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_TOPMOST, ClassName, Title.c_str(), Style,
                            Over.left + Scaled(Offset), Over.top + Scaled(Offset), Frame.right - Frame.left,
                            Frame.bottom - Frame.top, Owner, nullptr, Instance, nullptr);
  // Messages sent during creation arrive before this, so the procedure must accept a null pointer.
  SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Data));
}

TWin32Popup::~TWin32Popup() {
  // The owner first, so that Windows hands the activation back to it.
  if (FOwner) EnableWindow(FOwner, TRUE);
  // Takes the children with it, so the font they use is deleted only afterwards.
  DestroyWindow(FWindow);
  DeleteObject(FFont);
  if (FOwner) SetActiveWindow(FOwner);
}

HWND TWin32Popup::Child(const wchar_t* ClassName, const std::wstring& Text, DWORD Style, DWORD ExStyle, int Id, int X,
                        int Y, int W, int H) const {
  // For a child window the menu argument carries the control's id, which WM_COMMAND reports back.
  const HWND Made = CreateWindowExW(
      ExStyle, ClassName, Text.c_str(), WS_CHILD | WS_VISIBLE | Style, Scaled(X), Scaled(Y), Scaled(W), Scaled(H),
      FWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(Made, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
  return Made;
}

void TWin32Popup::Show(HWND Focus) const {
  if (FOwner) EnableWindow(FOwner, FALSE);
  ShowWindow(FWindow, SW_SHOW);
  SetFocus(Focus);
}
