// Program entry on Windows: COM for the automation calls, the standard
// boxes, the one window, the message loop; the window's tear-down saves
// settings and text, also when Windows ends the session.

#include <objbase.h>
#include <windows.h>

#include <memory>

#include "app/Form77.h"
#include "app/controls/win32/Win32Dialogs.h"
#include "app/controls/win32/Win32Form.h"
#include "platform/ExecutablePath.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  CoInitialize(nullptr);
  const auto Dialogs = std::make_shared<TWin32Dialogs>();
  int Result = 0;
  try {
    auto Backend =
        std::make_unique<TWin32Form>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight, Dialogs);
    TWin32Form& Window = *Backend;
    Dialogs->SetMainWindow(Window.Handle());
    TForm77 Form77(std::move(Backend), ExecutablePath());
    // Windows ends the process right after the session's end: save now.
    Window.SetOnEndSession([&Form77] { Form77.FormDestroy(&Form77); });
    Form77.Show();
    Result = Window.Run();
  } catch (const std::exception& Error) {
    Dialogs->ReportError(Error.what());
    Result = 1;
  }
  CoUninitialize();
  return Result;
}
