#include "app/controls/win32/Win32Form.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "app/controls/Anchoring.h"
#include "app/controls/win32/Win32Progress.h"

namespace {

const wchar_t* Wide(const std::u16string& Text) { return reinterpret_cast<const wchar_t*>(Text.c_str()); }

std::u16string TextOf(HWND Window) {
  const int Length = GetWindowTextLengthW(Window);
  std::u16string Text(static_cast<std::size_t>(Length) + 1, u'\0');
  const int Copied = GetWindowTextW(Window, reinterpret_cast<wchar_t*>(Text.data()), Length + 1);
  Text.resize(static_cast<std::size_t>(std::max(0, Copied)));
  return Text;
}

// Any line breaks become CR LF, as a multi-line edit control keeps them.
std::u16string WithCrLf(const std::u16string& Text) {
  std::u16string Out;
  Out.reserve(Text.size() + Text.size() / 16);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == u'\r' || Text[I] == u'\n') {
      Out += u"\r\n";
      if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    } else {
      Out.push_back(Text[I]);
    }
  }
  return Out;
}

// The first of the fonts that is installed; the Japanese UI fonts first, so
// that no caption shows boxes, then Tahoma.
std::wstring WindowFontFace() {
  static const wchar_t* const Candidates[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"Noto Sans CJK JP",
                                              L"Tahoma"};
  HDC Screen = GetDC(nullptr);
  std::wstring Found = L"Tahoma";
  for (const wchar_t* Face : Candidates) {
    LOGFONTW Wanted{};
    Wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(Wanted.lfFaceName, Face, LF_FACESIZE);
    bool Installed = false;
    EnumFontFamiliesExW(
        Screen, &Wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Flag) -> int {
          *reinterpret_cast<bool*>(Flag) = true;
          return 0;
        },
        reinterpret_cast<LPARAM>(&Installed), 0);
    if (Installed) {
      Found = Face;
      break;
    }
  }
  ReleaseDC(nullptr, Screen);
  return Found;
}

constexpr int ComboBoxHeight = 22;
constexpr UINT_PTR MemoSubclass = 1;

}  // namespace

// The top-level window: its child windows, their places and fonts.
class TWin32Form::TWindow {
 public:
  struct TPlaced {
    HWND Handle;
    std::string Name;
    TBounds Bounds;  // design pixels
    std::uint8_t Anchors;
    bool Docked;
    int TabOrder;
    bool AutoSize;
    std::function<void(WORD Code)> OnCommand;
  };

  TWindow(int Width, int Height, int FontHeight) : FDesignWidth(Width), FDesignHeight(Height) {
    INITCOMMONCONTROLSEX Classes{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Classes);
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = &TWindow::Procedure;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.hIcon = LoadIconW(Instance, MAKEINTRESOURCEW(1));
    Class.lpszClassName = L"QRCODE.TForm77";
    RegisterClassExW(&Class);
    WNDCLASSEXW Picture{};
    Picture.cbSize = sizeof Picture;
    Picture.lpfnWndProc = &TWindow::PictureProcedure;
    Picture.hInstance = Instance;
    Picture.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Picture.lpszClassName = L"QRCODE.TImage";
    RegisterClassExW(&Picture);

    HDC Screen = GetDC(nullptr);
    FDpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    FFace = WindowFontFace();
    FFont = Font(FontHeight);

    const DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    const DWORD ExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    RECT Frame{0, 0, Scaled(Width), Scaled(Height)};
    AdjustWindowRectEx(&Frame, Style, FALSE, ExStyle);
    FMinimum = {Frame.right - Frame.left, Frame.bottom - Frame.top};
    FHandle = CreateWindowExW(ExStyle, L"QRCODE.TForm77", L"", Style, CW_USEDEFAULT, CW_USEDEFAULT, FMinimum.x,
                              FMinimum.y, nullptr, nullptr, Instance, this);
  }
  ~TWindow() {
    // The controls' objects are gone by now; the notifications their windows
    // send while they are destroyed (a list losing the focus) reach nobody.
    for (TPlaced& P : FPlaced) P.OnCommand = nullptr;
    if (FHandle) DestroyWindow(FHandle);
    for (auto& [Height, Font] : FFonts) DeleteObject(Font);
  }
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const { return FHandle; }
  int Scaled(int Pixels) const { return MulDiv(Pixels, FDpi, 96); }
  HFONT Font(int Height) {
    const auto Found = FFonts.find(Height);
    if (Found != FFonts.end()) return Found->second;
    // A positive height is the character cell's, as the design gives it.
    const HFONT Made =
        CreateFontW(Scaled(Height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, FFace.c_str());
    FFonts.emplace(Height, Made);
    return Made;
  }
  HFONT WindowFont() const { return FFont; }

  HWND AddChild(const wchar_t* Class, const std::u16string& Text, DWORD Style, DWORD ExStyle, const TControlSpec& Spec,
                std::function<void(WORD)> OnCommand = {}) {
    const int Id = static_cast<int>(FPlaced.size()) + 100;
    if (Spec.TabOrder >= 0) Style |= WS_TABSTOP;
    if (Spec.Visible) Style |= WS_VISIBLE;
    const HWND Child =
        CreateWindowExW(ExStyle, Class, Wide(Text), WS_CHILD | Style, 0, 0, 10, 10, FHandle,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Child, WM_SETFONT, reinterpret_cast<WPARAM>(Spec.FontHeight > 0 ? Font(Spec.FontHeight) : FFont),
                 FALSE);
    const bool Docked = Spec.Name.rfind("ProgressBar", 0) == 0;
    const bool AutoSize = std::wstring(Class) == WC_STATICW;
    FPlaced.push_back(
        {Child, Spec.Name, Spec.Bounds, Spec.Anchors, Docked, Spec.TabOrder, AutoSize, std::move(OnCommand)});
    Place(FPlaced.back());
    return Child;
  }
  // A new window of the same class, place, font and tab stop in place of
  // Old, with Style's bits switched; Old is destroyed. The handle changes.
  HWND Restyle(HWND Old, DWORD Add, DWORD Remove) {
    for (TPlaced& P : FPlaced) {
      if (P.Handle != Old) continue;
      wchar_t Class[32] = L"";
      GetClassNameW(Old, Class, 32);
      const DWORD Style = (static_cast<DWORD>(GetWindowLongW(Old, GWL_STYLE)) | Add) & ~Remove;
      const DWORD ExStyle = static_cast<DWORD>(GetWindowLongW(Old, GWL_EXSTYLE));
      const HWND New = CreateWindowExW(ExStyle, Class, L"", Style, 0, 0, 10, 10, FHandle,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetDlgCtrlID(Old))),
                                       GetModuleHandleW(nullptr), nullptr);
      SendMessageW(New, WM_SETFONT, static_cast<WPARAM>(SendMessageW(Old, WM_GETFONT, 0, 0)), FALSE);
      SetWindowPos(New, Old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      const bool Focused = GetFocus() == Old;
      P.Handle = New;
      Place(P);
      DestroyWindow(Old);
      if (Focused) SetFocus(New);
      return New;
    }
    return Old;
  }
  void Relayout(HWND Child) {
    for (const TPlaced& P : FPlaced)
      if (P.Handle == Child) Place(P);
  }
  HWND Find(const std::string& Name) const {
    for (const TPlaced& P : FPlaced)
      if (P.Name == Name) return P.Handle;
    return nullptr;
  }

  // Tab and Shift+Tab move the focus along the designed tab order; every
  // other message goes to its window.
  void Dispatch(MSG& Message) {
    if (Message.message == WM_KEYDOWN && Message.wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
        IsChild(FHandle, Message.hwnd)) {
      MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0);
      return;
    }
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }

  std::function<void()> OnEndSession;

 private:
  void MoveFocus(bool Backward) {
    std::vector<const TPlaced*> Tabbed;
    for (const TPlaced& P : FPlaced)
      if (P.TabOrder >= 0 && IsWindowVisible(P.Handle) && IsWindowEnabled(P.Handle)) Tabbed.push_back(&P);
    if (Tabbed.empty()) return;
    std::sort(Tabbed.begin(), Tabbed.end(),
              [](const TPlaced* A, const TPlaced* B) { return A->TabOrder < B->TabOrder; });
    const HWND Focus = GetFocus();
    std::size_t Current = Tabbed.size();
    for (std::size_t I = 0; I < Tabbed.size(); ++I)
      if (Tabbed[I]->Handle == Focus || IsChild(Tabbed[I]->Handle, Focus)) Current = I;
    std::size_t Next;
    if (Current == Tabbed.size())
      Next = Backward ? Tabbed.size() - 1 : 0;
    else
      Next = Backward ? (Current + Tabbed.size() - 1) % Tabbed.size() : (Current + 1) % Tabbed.size();
    SetFocus(Tabbed[Next]->Handle);
    if (GetWindowLongW(Tabbed[Next]->Handle, GWL_STYLE) & ES_MULTILINE) return;
    SendMessageW(Tabbed[Next]->Handle, EM_SETSEL, 0, -1);
  }

  void Place(const TPlaced& P) {
    RECT Client;
    GetClientRect(FHandle, &Client);
    if (P.Docked) {
      const int H = Scaled(P.Bounds.Height);
      MoveWindow(P.Handle, 0, Client.bottom - H, Client.right, H, TRUE);
      return;
    }
    const int DW = Client.right - Scaled(FDesignWidth), DH = Client.bottom - Scaled(FDesignHeight);
    // A label is as wide as its caption.
    const TBounds Designed{Scaled(P.Bounds.Left), Scaled(P.Bounds.Top), Scaled(P.Bounds.Width),
                           Scaled(P.Bounds.Height)};
    TBounds B = AnchoredBounds(Designed, P.Anchors, DW, DH,
                               P.AutoSize ? std::optional<int>(TextWidth(P.Handle)) : std::nullopt);
    // A drop-down list's window includes its list.
    wchar_t Class[32] = L"";
    GetClassNameW(P.Handle, Class, 32);
    if (std::wstring(Class) == WC_COMBOBOXW) B.Height += Scaled(200);
    MoveWindow(P.Handle, B.Left, B.Top, B.Width, B.Height, TRUE);
  }

  int TextWidth(HWND Child) const {
    const std::u16string Text = TextOf(Child);
    HDC Context = GetDC(Child);
    const HGDIOBJ Old = SelectObject(Context, reinterpret_cast<HFONT>(SendMessageW(Child, WM_GETFONT, 0, 0)));
    SIZE Size{0, 0};
    GetTextExtentPoint32W(Context, Wide(Text), static_cast<int>(Text.size()), &Size);
    SelectObject(Context, Old);
    ReleaseDC(Child, Context);
    return Size.cx + 2;
  }

  static LRESULT CALLBACK Procedure(HWND Handle, UINT Message, WPARAM W, LPARAM L) {
    if (Message == WM_NCCREATE) {
      auto* Self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams);
      SetWindowLongPtrW(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
    }
    auto* Self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
    if (!Self) return DefWindowProcW(Handle, Message, W, L);
    switch (Message) {
      case WM_COMMAND:
        for (const TPlaced& P : Self->FPlaced)
          if (P.Handle == reinterpret_cast<HWND>(L) && P.OnCommand) P.OnCommand(HIWORD(W));
        return 0;
      case WM_SIZE:
        for (const TPlaced& P : Self->FPlaced) Self->Place(P);
        return 0;
      case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(L)->ptMinTrackSize = Self->FMinimum; return 0;
      case WM_CLOSE:
        // The loop ends; the window and its controls stay until the form goes.
        ShowWindow(Handle, SW_HIDE);
        PostQuitMessage(0);
        return 0;
      case WM_QUERYENDSESSION: return TRUE;
      case WM_ENDSESSION:
        if (W && Self->OnEndSession) Self->OnEndSession();
        return 0;
      default: return DefWindowProcW(Handle, Message, W, L);
    }
  }

  static LRESULT CALLBACK PictureProcedure(HWND Handle, UINT Message, WPARAM W, LPARAM L) {
    if (Message != WM_PAINT) return DefWindowProcW(Handle, Message, W, L);
    PAINTSTRUCT Paint;
    HDC Context = BeginPaint(Handle, &Paint);
    const auto* Picture = reinterpret_cast<const TBitmap*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
    RECT Area;
    GetClientRect(Handle, &Area);
    if (Picture && !Picture->Pixels.empty()) {
      // 0xRRGGBB is a 32-bit DIB pixel as it stands; no smoothing, so that
      // modules stay crisp.
      BITMAPINFO Info{};
      Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      Info.bmiHeader.biWidth = Picture->Width;
      Info.bmiHeader.biHeight = -Picture->Height;
      Info.bmiHeader.biPlanes = 1;
      Info.bmiHeader.biBitCount = 32;
      Info.bmiHeader.biCompression = BI_RGB;
      SetStretchBltMode(Context, COLORONCOLOR);
      StretchDIBits(Context, 0, 0, Area.right, Area.bottom, 0, 0, Picture->Width, Picture->Height,
                    Picture->Pixels.data(), &Info, DIB_RGB_COLORS, SRCCOPY);
    } else {
      FillRect(Context, &Area, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
    EndPaint(Handle, &Paint);
    return 0;
  }

  HWND FHandle = nullptr;
  int FDesignWidth, FDesignHeight;
  int FDpi = 96;
  POINT FMinimum{};
  std::wstring FFace;
  HFONT FFont = nullptr;
  std::map<int, HFONT> FFonts;
  std::vector<TPlaced> FPlaced;
};

namespace {

// Common part of every control: its design name and its window.
template <typename TBase>
class TWin32Control : public TBase {
 public:
  TWin32Control(HWND Handle, std::string Name, TDialogs& Dialogs)
      : FHandle(Handle), FDialogs(Dialogs), FName(std::move(Name)) {}
  const std::string& Name() const override { return FName; }
  bool Visible() const override { return (GetWindowLongW(FHandle, GWL_STYLE) & WS_VISIBLE) != 0; }
  // The window, once made (it reports to the control from its creation on).
  void Attach(HWND Handle) { FHandle = Handle; }
  TBounds Bounds() const override {
    RECT R;
    GetWindowRect(FHandle, &R);
    MapWindowPoints(nullptr, GetParent(FHandle), reinterpret_cast<POINT*>(&R), 2);
    return {R.left, R.top, R.right - R.left, R.bottom - R.top};
  }

 protected:
  // Runs a bound handler; errors that escape it go to the window's error box.
  void Fire(const TEventHandler& Handler) {
    if (Handler) RunGuarded(FDialogs, [&] { Handler(this); });
  }

  HWND FHandle;  // destroyed with the window
  TDialogs& FDialogs;

 private:
  std::string FName;
};

class TWin32Label : public TWin32Control<TLabel> {
 public:
  TWin32Label(HWND Handle, std::string Name, TDialogs& Dialogs, TWin32Form::TWindow& Window)
      : TWin32Control(Handle, std::move(Name), Dialogs), FWindow(Window) {}
  std::u16string Caption() const override { return TextOf(FHandle); }
  void SetCaption(const std::u16string& Value) override {
    // Setting a text costs a redraw; the preview sets the same one often.
    if (Value == TextOf(FHandle)) return;
    SetWindowTextW(FHandle, Wide(Value));
    // A label takes its caption's width: a count of characters says nothing
    // of it ("超過" is wider than four digits).
    FWindow.Relayout(FHandle);
  }

 private:
  TWin32Form::TWindow& FWindow;
};

class TWin32Button : public TWin32Control<TButton> {
 public:
  using TWin32Control::TWin32Control;
  std::u16string Caption() const override { return TextOf(FHandle); }
  void SetCaption(const std::u16string& Value) override { SetWindowTextW(FHandle, Wide(Value)); }
  void SetOnClick(TEventHandler Handler) override { FOnClick = std::move(Handler); }
  void Command(WORD Code) {
    if (Code == BN_CLICKED) Fire(FOnClick);
  }

 private:
  TEventHandler FOnClick;
};

class TWin32CheckBox : public TWin32Control<TCheckBox> {
 public:
  using TWin32Control::TWin32Control;
  std::u16string Caption() const override { return TextOf(FHandle); }
  bool Checked() const override { return SendMessageW(FHandle, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetChecked(bool Value) override {
    if (Value == Checked()) return;
    SendMessageW(FHandle, BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire(FOnClick);
  }
  const TEventHandler& OnClick() const override { return FOnClick; }
  void SetOnClick(TEventHandler Handler) override { FOnClick = std::move(Handler); }
  // The user's click has toggled the box already (an automatic check box).
  void Command(WORD Code) {
    if (Code == BN_CLICKED) Fire(FOnClick);
  }

 private:
  TEventHandler FOnClick;
};

class TWin32ComboBox : public TWin32Control<TComboBox> {
 public:
  using TWin32Control::TWin32Control;
  // Kept beside the control's list, which only SetItems changes: the
  // preview asks for them on every change.
  std::vector<std::u16string> Items() const override { return FItems; }
  void SetItems(const std::vector<std::u16string>& Value) override {
    const std::u16string Text = TextOf(FHandle);
    SendMessageW(FHandle, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& I : Value) SendMessageW(FHandle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(I)));
    FItems = Value;
    SetWindowTextW(FHandle, Wide(Text));
    FItemIndex = -1;
  }
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override {
    if (Value >= 0 && Value < static_cast<int>(FItems.size())) {
      // Selecting rewrites the text field; the preview selects the same item often.
      if (Value != FItemIndex || SendMessageW(FHandle, CB_GETCURSEL, 0, 0) != Value)
        SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
      FItemIndex = Value;
    } else if (FItemIndex >= 0) {
      // Leaving a selection clears the text; a list already without one
      // keeps what the user typed.
      SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      SetWindowTextW(FHandle, L"");
      FItemIndex = -1;
    }
  }
  std::u16string Text() const override {
    return FItemIndex >= 0 ? FItems[static_cast<std::size_t>(FItemIndex)] : TextOf(FHandle);
  }
  void SetOnChange(TEventHandler Handler) override { FOnChange = std::move(Handler); }
  void SetOnExit(TEventHandler Handler) override { FOnExit = std::move(Handler); }
  // A user's choice from the list, and a user's typing, are changes;
  // typing leaves the list without a selection.
  void Command(WORD Code) {
    if (Code == CBN_SELCHANGE) {
      FItemIndex = static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
      Fire(FOnChange);
    } else if (Code == CBN_EDITCHANGE) {
      FItemIndex = -1;
      Fire(FOnChange);
    } else if (Code == CBN_KILLFOCUS) {
      Fire(FOnExit);
    }
  }

 private:
  std::vector<std::u16string> FItems;
  TEventHandler FOnChange, FOnExit;
  int FItemIndex = -1;
};

// The memo keeps a copy of its text: reading a long text out of the control
// for every preview would cost more than the preview. Every change marks the
// copy stale: the control's change report, and any text set by a message
// (which a multi-line edit control does not report).
//
// An edit control that wraps lays out a long line in time that grows with
// its square (Wine: 10,000 characters 0.5 s, 40,000 characters 6 s, a 5 MB
// line hours), so a text with a line longer than LongLine is shown unwrapped,
// with a horizontal scroll bar; the control is made anew for the switch, as
// its wrapping is fixed when it is made.
class TWin32Memo : public TWin32Control<TMemo> {
 public:
  static constexpr std::size_t LongLine = 4000;

  TWin32Memo(HWND Handle, std::string Name, TDialogs& Dialogs, TWin32Form::TWindow& Window)
      : TWin32Control(Handle, std::move(Name), Dialogs), FWindow(Window) {}
  ~TWin32Memo() override;
  std::u16string Text() const override {
    if (FStale) {
      FText = TextOf(FHandle);
      FStale = false;
    }
    return FText;
  }
  void SetText(const std::u16string& Value) override {
    const std::u16string Text = WithCrLf(Value);
    if (Text == this->Text()) return;
    Wrap(LongestLine(Text) <= LongLine, u"");
    SetWindowTextW(FHandle, Wide(Text));
    Fire(FOnChange);
  }
  void SetOnChange(TEventHandler Handler) override { FOnChange = std::move(Handler); }
  void SetFocus() override { ::SetFocus(FHandle); }
  void Command(WORD Code) {
    if (Code != EN_CHANGE) return;
    FStale = true;
    Fire(FOnChange);
  }
  void MarkStale() { FStale = true; }
  // Before a paste: unwrapped if the pasted text brings a long line.
  // Returns the window the paste goes to.
  HWND BeforePaste() {
    if (!Wrapped() || !OpenClipboard(FHandle)) return FHandle;
    std::size_t Longest = 0;
    if (const HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* Pasted = static_cast<const char16_t*>(GlobalLock(Data))) {
        Longest = LongestLine(Pasted);
        GlobalUnlock(Data);
      }
    }
    CloseClipboard();
    if (Longest > LongLine) Wrap(false, Text());
    return FHandle;
  }
  bool Wrapped() const { return (GetWindowLongW(FHandle, GWL_STYLE) & ES_AUTOHSCROLL) == 0; }

 private:
  static std::size_t LongestLine(std::u16string_view Text) {
    std::size_t Longest = 0, Run = 0;
    for (const char16_t C : Text) {
      Run = (C == u'\r' || C == u'\n') ? 0 : Run + 1;
      Longest = std::max(Longest, Run);
    }
    return Longest;
  }
  // Kept goes into the new control, with the old one's selection.
  void Wrap(bool On, const std::u16string& Kept);

  TWin32Form::TWindow& FWindow;
  TEventHandler FOnChange;
  mutable std::u16string FText;
  mutable bool FStale = true;
};

class TWin32Edit : public TWin32Control<TEdit> {
 public:
  using TWin32Control::TWin32Control;
  std::u16string Text() const override { return TextOf(FHandle); }
  void SetText(const std::u16string& Value) override {
    if (Value == TextOf(FHandle)) return;
    // The control reports a text set by code as it reports typing.
    FSetting = true;
    SetWindowTextW(FHandle, Wide(Value));
    FSetting = false;
  }
  void SetOnChange(TEventHandler Handler) override { FOnChange = std::move(Handler); }
  void Command(WORD Code) {
    if (Code == EN_CHANGE && !FSetting) Fire(FOnChange);
  }

 private:
  TEventHandler FOnChange;
  bool FSetting = false;
};

class TWin32Image : public TWin32Control<TImage> {
 public:
  using TWin32Control::TWin32Control;
  void SetPicture(const TBitmap& Picture) override {
    FPicture = Picture;
    FHasPicture = true;
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&FPicture));
    InvalidateRect(FHandle, nullptr, FALSE);
  }
  void ClearPicture() override {
    FHasPicture = false;
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    InvalidateRect(FHandle, nullptr, TRUE);
  }
  const TBitmap* Picture() const override { return FHasPicture ? &FPicture : nullptr; }

 private:
  TBitmap FPicture;
  bool FHasPicture = false;
};

class TWin32ProgressBar : public TWin32Control<TProgressBar> {
 public:
  TWin32ProgressBar(HWND Handle, std::string Name, TDialogs& Dialogs)
      : TWin32Control(Handle, std::move(Name), Dialogs) {
    SendMessageW(FHandle, PBM_SETRANGE32, 0, 100);
  }
  int Max() const override { return FMax; }
  void SetMax(int Value) override {
    FMax = Value;
    SendMessageW(FHandle, PBM_SETRANGE32, 0, Value);
  }
  int Position() const override { return static_cast<int>(SendMessageW(FHandle, PBM_GETPOS, 0, 0)); }
  void SetPosition(int Value) override { SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(Value), 0); }
  void SetStep(int Value) override { FStep = Value; }
  void StepIt() override {
    // Past the maximum the bar starts again from the minimum.
    int Next = Position() + FStep;
    if (Next > FMax) Next = Next - FMax;
    SetPosition(Next);
  }
  void Repaint() override { InvalidateRect(FHandle, nullptr, FALSE); }

 private:
  int FMax = 100;
  int FStep = 1;
};

// The memo: Tab moves the focus (handled by the loop) and is never typed;
// text set by a message marks the memo's copy stale.
LRESULT CALLBACK MemoProcedure(HWND Handle, UINT Message, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Memo) {
  if (Message == WM_CHAR && W == L'\t') return 0;
  auto* Self = reinterpret_cast<TWin32Memo*>(Memo);
  if (Message == WM_SETTEXT) Self->MarkStale();
  if (Message == WM_PASTE) {
    const HWND Target = Self->BeforePaste();
    if (Target != Handle) return SendMessageW(Target, WM_PASTE, W, L);
  }
  if (Message == WM_GETDLGCODE) return DefSubclassProc(Handle, Message, W, L) & ~static_cast<LRESULT>(DLGC_WANTTAB);
  return DefSubclassProc(Handle, Message, W, L);
}

TWin32Memo::~TWin32Memo() { RemoveWindowSubclass(FHandle, MemoProcedure, MemoSubclass); }

void TWin32Memo::Wrap(bool On, const std::u16string& Kept) {
  if (On == Wrapped()) return;
  DWORD Start = 0, End = 0;
  SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
  RemoveWindowSubclass(FHandle, MemoProcedure, MemoSubclass);
  FHandle = On ? FWindow.Restyle(FHandle, 0, ES_AUTOHSCROLL | WS_HSCROLL)
               : FWindow.Restyle(FHandle, ES_AUTOHSCROLL | WS_HSCROLL, 0);
  SendMessageW(FHandle, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  SetWindowSubclass(FHandle, MemoProcedure, MemoSubclass, reinterpret_cast<DWORD_PTR>(this));
  SetWindowTextW(FHandle, Wide(Kept));
  SendMessageW(FHandle, EM_SETSEL, Start, End);
  FStale = true;
}

}  // namespace

TWin32Form::TWin32Form(int ClientWidth, int ClientHeight, int FontHeight, std::shared_ptr<TDialogs> Dialogs)
    : TFormBackend(std::move(Dialogs)), FWindow(std::make_unique<TWindow>(ClientWidth, ClientHeight, FontHeight)) {}

TWin32Form::~TWin32Form() = default;

HWND TWin32Form::Handle() const { return FWindow->Handle(); }
HWND TWin32Form::ControlHandle(const std::string& Name) const { return FWindow->Find(Name); }

std::unique_ptr<TLabel> TWin32Form::CreateLabel(const TControlSpec& Spec, const std::u16string& Caption) {
  const HWND Handle = FWindow->AddChild(WC_STATICW, Caption, SS_LEFT | SS_NOPREFIX, 0, Spec);
  return std::make_unique<TWin32Label>(Handle, Spec.Name, Dialogs(), *FWindow);
}

std::unique_ptr<TButton> TWin32Form::CreateButton(const TControlSpec& Spec, const std::u16string& Caption) {
  auto Button = std::make_unique<TWin32Button>(nullptr, Spec.Name, Dialogs());
  TWin32Button* Self = Button.get();
  const HWND Handle =
      FWindow->AddChild(WC_BUTTONW, Caption, BS_PUSHBUTTON, 0, Spec, [Self](WORD Code) { Self->Command(Code); });
  Button->Attach(Handle);
  return Button;
}

std::unique_ptr<TCheckBox> TWin32Form::CreateCheckBox(const TControlSpec& Spec, const std::u16string& Caption,
                                                      bool Checked) {
  auto Box = std::make_unique<TWin32CheckBox>(nullptr, Spec.Name, Dialogs());
  TWin32CheckBox* Self = Box.get();
  const HWND Handle =
      FWindow->AddChild(WC_BUTTONW, Caption, BS_AUTOCHECKBOX, 0, Spec, [Self](WORD Code) { Self->Command(Code); });
  Box->Attach(Handle);
  SendMessageW(Handle, BM_SETCHECK, Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  return Box;
}

std::unique_ptr<TComboBox> TWin32Form::CreateComboBox(const TControlSpec& Spec,
                                                      const std::vector<std::u16string>& Items,
                                                      const std::u16string& Text) {
  // Windows sizes a drop-down list by its font, not by the designed height.
  TControlSpec Sized = Spec;
  Sized.Bounds.Height = std::min(Spec.Bounds.Height, ComboBoxHeight);
  auto Combo = std::make_unique<TWin32ComboBox>(nullptr, Spec.Name, Dialogs());
  TWin32ComboBox* Self = Combo.get();
  const HWND Handle = FWindow->AddChild(WC_COMBOBOXW, u"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0, Sized,
                                        [Self](WORD Code) { Self->Command(Code); });
  Combo->Attach(Handle);
  Combo->SetItems(Items);
  SetWindowTextW(Handle, Wide(Text));
  return Combo;
}

std::unique_ptr<TMemo> TWin32Form::CreateMemo(const TControlSpec& Spec, const std::u16string& Text) {
  auto Memo = std::make_unique<TWin32Memo>(nullptr, Spec.Name, Dialogs(), *FWindow);
  TWin32Memo* Self = Memo.get();
  const HWND Handle = FWindow->AddChild(WC_EDITW, u"", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL,
                                        WS_EX_CLIENTEDGE, Spec, [Self](WORD Code) { Self->Command(Code); });
  Memo->Attach(Handle);
  // As much text as the user pastes, not the 32 K the control starts with.
  SendMessageW(Handle, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  SetWindowSubclass(Handle, MemoProcedure, MemoSubclass, reinterpret_cast<DWORD_PTR>(Memo.get()));
  Memo->SetText(Text);
  return Memo;
}

std::unique_ptr<TEdit> TWin32Form::CreateEdit(const TControlSpec& Spec, const std::u16string& Text, int MaxLength,
                                              bool Centred, bool InputMethod) {
  auto Edit = std::make_unique<TWin32Edit>(nullptr, Spec.Name, Dialogs());
  TWin32Edit* Self = Edit.get();
  const HWND Handle = FWindow->AddChild(WC_EDITW, Text, ES_AUTOHSCROLL | (Centred ? ES_CENTER : 0), WS_EX_CLIENTEDGE,
                                        Spec, [Self](WORD Code) { Self->Command(Code); });
  Edit->Attach(Handle);
  if (MaxLength > 0) SendMessageW(Handle, EM_SETLIMITTEXT, static_cast<WPARAM>(MaxLength), 0);
  // No input method for a field of digits: typing stays half-width.
  if (!InputMethod) ImmAssociateContextEx(Handle, nullptr, 0);
  return Edit;
}

std::unique_ptr<TImage> TWin32Form::CreateImage(const TControlSpec& Spec) {
  const HWND Handle = FWindow->AddChild(L"QRCODE.TImage", u"", 0, 0, Spec);
  return std::make_unique<TWin32Image>(Handle, Spec.Name, Dialogs());
}

std::unique_ptr<TProgressBar> TWin32Form::CreateProgressBar(const TControlSpec& Spec) {
  const HWND Handle = FWindow->AddChild(PROGRESS_CLASSW, u"", 0, 0, Spec);
  return std::make_unique<TWin32ProgressBar>(Handle, Spec.Name, Dialogs());
}

std::u16string TWin32Form::Caption() const { return TextOf(FWindow->Handle()); }
void TWin32Form::SetCaption(const std::u16string& Value) { SetWindowTextW(FWindow->Handle(), Wide(Value)); }

void TWin32Form::Show() {
  RECT Area, Frame;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &Area, 0);
  GetWindowRect(FWindow->Handle(), &Frame);
  const int W = Frame.right - Frame.left, H = Frame.bottom - Frame.top;
  SetWindowPos(FWindow->Handle(), HWND_TOPMOST, Area.left + (Area.right - Area.left - W) / 2,
               Area.top + (Area.bottom - Area.top - H) / 2, 0, 0, SWP_NOSIZE);
  ShowWindow(FWindow->Handle(), SW_SHOW);
  SetForegroundWindow(FWindow->Handle());
}

bool TWin32Form::CopyToClipboard(const std::u16string& Text) {
  // Another program may hold the clipboard for a moment.
  bool Open = false;
  for (int Attempt = 0; Attempt < 10 && !(Open = OpenClipboard(FWindow->Handle()) != FALSE); ++Attempt) Sleep(20);
  if (!Open) return false;
  const struct TClose {
    ~TClose() { CloseClipboard(); }
  } Close;
  EmptyClipboard();
  const std::size_t Bytes = (Text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, Bytes);
  if (!Memory) return false;
  void* Into = GlobalLock(Memory);
  if (!Into) {
    GlobalFree(Memory);
    return false;
  }
  std::memcpy(Into, Text.c_str(), Bytes);
  GlobalUnlock(Memory);
  // The clipboard owns the memory once it takes it.
  if (!SetClipboardData(CF_UNICODETEXT, Memory)) {
    GlobalFree(Memory);
    return false;
  }
  return true;
}

void TWin32Form::ProcessMessages() {
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
    if (Message.message == WM_QUIT) {
      // Kept for the loop, which ends on it.
      PostQuitMessage(static_cast<int>(Message.wParam));
      return;
    }
    FWindow->Dispatch(Message);
  }
}

int TWin32Form::Run() {
  MSG Message;
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) FWindow->Dispatch(Message);
  return Message.message == WM_QUIT ? static_cast<int>(Message.wParam) : 0;
}

void TWin32Form::SetOnEndSession(std::function<void()> Handler) {
  FWindow->OnEndSession = [this, Handler = std::move(Handler)] { RunGuarded(Handler); };
}

char16_t TWin32Form::DecimalSeparator() const {
  wchar_t Separator[4] = L".";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, Separator, 4);
  return static_cast<char16_t>(Separator[0] ? Separator[0] : L'.');
}

void TWin32Form::RunWithProgress(const std::u16string& Caption,
                                 const std::function<void(TBackgroundTask& Task)>& Work) {
  RunWithWin32Progress(FWindow->Handle(), Caption, Work);
}
