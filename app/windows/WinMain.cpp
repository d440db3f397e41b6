// Program entry on Windows: COM for the automation calls, the standard error
// box as the error reporter, the one window, the message loop; the window's
// tear-down saves settings and text, also when Windows ends the session.

#include <objbase.h>
#include <windows.h>

#include <memory>

#include "app/Form77.h"
#include "app/Targets.h"
#include "app/controls/Choice.h"
#include "app/controls/ErrorReport.h"
#include "app/controls/Information.h"
#include "app/controls/Question.h"
#include "app/controls/win32/Win32Choice.h"
#include "app/controls/win32/Win32Form.h"
#include "platform/ExecutablePath.h"
#include "text/TextCodec.h"

namespace {

std::u16string Utf16(const std::string& Text) {
  const std::optional<std::u16string> Converted = UTF8ToUTF16(Text);
  return Converted ? *Converted : std::u16string(Text.begin(), Text.end());
}

// The window the boxes belong to: the active one, else the main window (a
// box that closed may leave none active; a box without owner would leave
// the window open to input behind it).
HWND MainWindow = nullptr;
HWND Owner() {
  const HWND Active = GetActiveWindow();
  return Active ? Active : MainWindow;
}

void ShowErrorBox(const std::string& Message) {
  MessageBoxW(Owner(), reinterpret_cast<const wchar_t*>(Utf16(Message).c_str()),
              reinterpret_cast<const wchar_t*>(ApplicationTitle), MB_OK | MB_ICONERROR | MB_TOPMOST);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  CoInitialize(nullptr);
  SetErrorReporter(ShowErrorBox);
  SetChooser([](const std::string& Title, const std::string& Prompt, const std::vector<std::string>& Lines) {
    return ChooseInWin32List(Owner(), Title, Prompt, Lines);
  });
  SetInformer([](const TInformation& Information) {
    MessageBoxW(Owner(), reinterpret_cast<const wchar_t*>(Utf16(Information.Message).c_str()),
                reinterpret_cast<const wchar_t*>(ApplicationTitle), MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
  });
  SetQuestioner([](const std::string& Message) {
    return MessageBoxW(Owner(), reinterpret_cast<const wchar_t*>(Utf16(Message).c_str()),
                       reinterpret_cast<const wchar_t*>(ApplicationTitle),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST) == IDYES;
  });
  int Result = 0;
  try {
    auto Backend = std::make_unique<TWin32Form>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight);
    TWin32Form& Window = *Backend;
    MainWindow = Window.Handle();
    TForm77 Form77(std::move(Backend), ExecutablePath());
    // Windows ends the process right after the session's end: save now.
    Window.SetOnEndSession([&Form77] { Form77.FormDestroy(&Form77); });
    Form77.Show();
    Result = Window.Run();
  } catch (const std::exception& Error) {
    ShowErrorBox(Error.what());
    Result = 1;
  }
  CoUninitialize();
  return Result;
}
