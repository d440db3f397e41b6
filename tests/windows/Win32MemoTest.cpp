// The memo on native Windows controls with a text of very long lines: an
// edit control that wraps would take hours to lay out a 5 MB line, so such
// a text is shown unwrapped; the text and the change reports stay as they
// were.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/Form77.h"
#include "app/controls/win32/Win32Form.h"

namespace {

bool Wraps(HWND Memo) { return (GetWindowLongW(Memo, GWL_STYLE) & ES_AUTOHSCROLL) == 0; }

std::u16string Line(std::size_t Length) {
  std::u16string Text(Length, u'a');
  for (std::size_t I = 0; I < Length; ++I) Text[I] = static_cast<char16_t>(u'a' + (I * 7919) % 26);
  return Text;
}

void PutOnClipboard(HWND Owner, const std::u16string& Text) {
  ASSERT_TRUE(OpenClipboard(Owner));
  EmptyClipboard();
  const HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(char16_t));
  std::char_traits<char16_t>::copy(static_cast<char16_t*>(GlobalLock(Data)), Text.c_str(), Text.size() + 1);
  GlobalUnlock(Data);
  SetClipboardData(CF_UNICODETEXT, Data);
  CloseClipboard();
}

struct Win32Memo : ::testing::Test {
  TWin32Form Form{FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight};
  std::unique_ptr<TMemo> Memo =
      Form.CreateMemo({"Memo1", {8, 8, 250, 120}, akLeft | akTop | akRight | akBottom, 0, 0}, u"");
  int Changes = 0;
  void SetUp() override {
    Memo->SetOnChange([this](TObject*) { ++Changes; });
  }
  HWND Handle() const { return Form.ControlHandle("Memo1"); }
};

}  // namespace

TEST_F(Win32Memo, ALongLineIsShownUnwrappedAndAShortTextWrapsAgain) {
  struct TCase {
    const char* What;
    std::u16string Text;
    bool Wrapped;
  };
  const TCase Cases[] = {
      {"lines of 4,000 characters", Line(4000) + u"\r\n" + Line(4000), true},
      {"one line of 4,001 characters", Line(4001), false},
      {"a long last line after short ones", u"a\r\nb\r\n" + Line(200000), false},
      {"short lines again", u"短い\r\n行", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const int Before = Changes;
    Memo->SetText(C.Text);
    EXPECT_EQ(Wraps(Handle()), C.Wrapped);
    EXPECT_EQ(Memo->Text(), C.Text);
    EXPECT_EQ(Changes, Before + 1);
    // The control the form lays out and tabs to is the new one.
    EXPECT_TRUE(GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(GetParent(Handle()), Form.Handle());
  }
}

TEST_F(Win32Memo, APasteOfALongLineUnwrapsFirstAndKeepsWhatWasTyped) {
  Memo->SetText(u"前後");
  SendMessageW(Handle(), EM_SETSEL, 1, 1);
  const std::u16string Pasted = Line(100000);
  PutOnClipboard(Form.Handle(), Pasted);
  const int Before = Changes;
  SetFocus(Handle());
  SendMessageW(Handle(), WM_PASTE, 0, 0);
  EXPECT_FALSE(Wraps(Handle()));
  EXPECT_EQ(Memo->Text(), u"前" + Pasted + u"後");
  EXPECT_GT(Changes, Before);
  EXPECT_EQ(GetFocus(), Handle());
  // Typing goes on in the new control.
  SendMessageW(Handle(), WM_CHAR, L'x', 0);
  EXPECT_EQ(Memo->Text(), u"前" + Pasted + u"x後");
}
