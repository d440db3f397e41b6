#pragma once
// A small modal window of the native backend over its owner (the list to
// choose from, the progress box): its class registered on first use, sizes
// in design pixels scaled to the screen's dots per inch, the system's
// message font on every child. The owner is disabled while it is open and
// enabled and activated again when it goes.

#include <windows.h>

#include <string>

class TWin32Popup {
 public:
  // Opens a window of class ClassName (Procedure its window procedure;
  // Data at GWLP_USERDATA before any child is made) with a client area of
  // Width x Height at Offset from Owner's top-left corner, titled Title.
  TWin32Popup(HWND Owner, const wchar_t* ClassName, WNDPROC Procedure, LPCWSTR Cursor, void* Data,
              const std::wstring& Title, int Width, int Height, int Offset);
  ~TWin32Popup();
  TWin32Popup(const TWin32Popup&) = delete;
  TWin32Popup& operator=(const TWin32Popup&) = delete;

  HWND Handle() const { return FWindow; }
  // A child window at X, Y, W x H design pixels, with the message font.
  HWND Child(const wchar_t* ClassName, const std::wstring& Text, DWORD Style, DWORD ExStyle, int Id, int X, int Y,
             int W, int H) const;
  // Shows the window, the owner disabled, the focus on Focus.
  void Show(HWND Focus) const;
  // Design pixels on this screen.
  int Scaled(int Pixels) const { return MulDiv(Pixels, FDpi, 96); }

 private:
  HWND FOwner;
  HWND FWindow = nullptr;
  HFONT FFont = nullptr;
  int FDpi = 96;
};
