/*
 * Shows messages, questions and the list chooser over a window picked by Owner. The message boxes
 * go through Box, which converts the text and returns the button pressed.
 */
#include "app/controls/win32/Win32Dialogs.h"

#include "app/Targets.h"
#include "app/controls/win32/Win32Choice.h"
#include "text/TextCodec.h"

namespace {

std::u16string Utf16(const std::string& Text) {
  const std::optional<std::u16string> Converted = UTF8ToUTF16(Text);
  return Converted ? *Converted : std::u16string(Text.begin(), Text.end());
}

}  // namespace

HWND TWin32Dialogs::Owner() const {
  // GetActiveWindow sees only the calling thread's windows, so it gives null while another program
  // is active.
  const HWND Active = GetActiveWindow();
  return Active ? Active : FMainWindow;
}

int TWin32Dialogs::Box(const std::string& Message, UINT Style) const {
  // The cast relies on wchar_t having 16 bits on Windows; the converted temporary lives until
  // MessageBoxW returns.
  return MessageBoxW(Owner(), reinterpret_cast<const wchar_t*>(Utf16(Message).c_str()),
                     reinterpret_cast<const wchar_t*>(ApplicationTitle), Style | MB_TOPMOST);
}

void TWin32Dialogs::ReportError(const std::string& Message) { Box(Message, MB_OK | MB_ICONERROR); }

void TWin32Dialogs::Inform(const std::string& Message) { Box(Message, MB_OK | MB_ICONINFORMATION); }

bool TWin32Dialogs::AskYesNo(const std::string& Message) {
  // No is the default button, and a box that fails to open returns 0, which also counts as No.
  return Box(Message, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::optional<std::size_t> TWin32Dialogs::ChooseOne(const std::string& Title, const std::string& Prompt,
                                                    const std::vector<std::string>& Lines) {
  return ChooseInWin32List(Owner(), Title, Prompt, Lines);
}
