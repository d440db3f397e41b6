// The window on native Windows controls holds its captions whole in both
// editions: each label's, button's and check box's caption, measured in
// its own font, fits the control it stands in, and no control (a label
// grows with its caption) lies over another.

#include <windows.h>

#include <string>

#include "WindowFixture.h"
#include "app/controls/win32/Win32Form.h"
#include "text/TextCodec.h"

namespace {

constexpr const char* Captioned[] = {"Label1",  "Label2",    "Label3",    "Label4",   "Label5",  "Label6",
                                     "Label7",  "Label8",    "Button1",   "Button2",  "Button3", "Button4",
                                     "Button5", "CheckBox1", "CheckBox2", "CheckBox3"};
constexpr const char* Names[] = {"Label1",    "Label2",    "Label3",    "Label4",    "Label5",    "Label6",
                                 "Label7",    "Label8",    "Button1",   "Button2",   "Button3",   "Button4",
                                 "Button5",   "CheckBox1", "CheckBox2", "CheckBox3", "ComboBox1", "ComboBox2",
                                 "ComboBox3", "Edit2",     "Edit3",     "Memo1",     "Image1"};

class Win32Layout : public WindowTest {
 protected:
  void ExpectCaptionsWhole(const std::string& When) {
    SCOPED_TRACE(When);
    const auto& Backend = dynamic_cast<TWin32Form&>(Form->Backend());
    for (const char* Name : Captioned) {
      const HWND Control = Backend.ControlHandle(Name);
      ASSERT_NE(Control, nullptr) << Name;
      if (!(GetWindowLongW(Control, GWL_STYLE) & WS_VISIBLE)) continue;
      wchar_t Text[512] = L"";
      const int Length = GetWindowTextW(Control, Text, 512);
      const HDC Dc = GetDC(Control);
      const HGDIOBJ Before = SelectObject(Dc, reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0)));
      SIZE Extent{};
      GetTextExtentPoint32W(Dc, Text, Length, &Extent);
      SelectObject(Dc, Before);
      ReleaseDC(Control, Dc);
      RECT Client{};
      GetClientRect(Control, &Client);
      int Room = Client.right - Client.left;
      const std::string Kind = Name;
      // A push button's caption keeps clear of its edges; a check box's
      // stands right of its box.
      if (Kind.starts_with("Button")) Room -= 6;
      if (Kind.starts_with("CheckBox")) Room -= GetSystemMetrics(SM_CXMENUCHECK) + 3;
      const std::u16string Shown(reinterpret_cast<const char16_t*>(Text), static_cast<std::size_t>(Length));
      EXPECT_LE(Extent.cx, Room) << Name << " clips \"" << UTF16ToUTF8(Shown) << "\"";
    }
    for (const char* Name : Names) {
      for (const char* Other : Names) {
        if (std::string(Name) >= Other) continue;
        const RECT A = Placed(Backend.ControlHandle(Name)), B = Placed(Backend.ControlHandle(Other));
        if (IsRectEmpty(&A) || IsRectEmpty(&B)) continue;
        RECT Both{};
        EXPECT_FALSE(IntersectRect(&Both, &A, &B)) << Name << " overlaps " << Other;
      }
    }
  }
  // A visible control's place in the window; empty for a hidden one. A
  // drop-down list's window includes its closed list: its edit part only.
  static RECT Placed(HWND Control) {
    RECT R{};
    if (!(GetWindowLongW(Control, GWL_STYLE) & WS_VISIBLE)) return R;
    GetWindowRect(Control, &R);
    MapWindowPoints(HWND_DESKTOP, GetParent(Control), reinterpret_cast<POINT*>(&R), 2);
    wchar_t Class[32] = L"";
    GetClassNameW(Control, Class, 32);
    if (std::wstring(Class) == L"ComboBox") {
      COMBOBOXINFO Info{};
      Info.cbSize = sizeof Info;
      if (GetComboBoxInfo(Control, &Info)) R.bottom = R.top + (Info.rcItem.bottom + 3);
    }
    return R;
  }
};

}  // namespace

TEST_F(Win32Layout, CaptionsWholeInBothEditions) {
  const HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
  ReleaseDC(nullptr, Screen);
  SCOPED_TRACE("at " + std::to_string(Dpi) + " pixels per inch");
  RecordProperty("dpi", Dpi);
  for (const char* Language : {"ja", "en"}) {
    SystemLanguage = Language;
    Write(Settings(), "[QRCODE]\r\nVersion=39\r\n");
    Open();
    const std::string Edition = std::string(Language) + ": ";
    ExpectCaptionsWhole(Edition + "at the designed size, version 40");
    UserType("ComboBox1", u"1");
    ExpectCaptionsWhole(Edition + "a typed version the text outgrew");
    UserType("ComboBox1", u"41");
    ExpectCaptionsWhole(Edition + "a typed version the list does not have");
    for (int Target = 0; Target < static_cast<int>(Form->ComboBox3->Items().size()); ++Target) {
      UserSelect("ComboBox3", Target);
      ExpectCaptionsWhole(Edition + "target " + std::to_string(Target));
    }
    Close();
  }
}
