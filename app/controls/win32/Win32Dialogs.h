#pragma once
// The boxes of the native Windows backend: message boxes titled with the
// application title, always on top, and the list window of Win32Choice.h.
// They belong to the active window, else to the main window: a box without
// an owner would leave the window open to input behind it.

#include <windows.h>

#include "app/controls/Dialogs.h"

class TWin32Dialogs : public TDialogs {
 public:
  // The window the boxes belong to when none is active.
  void SetMainWindow(HWND Window) { FMainWindow = Window; }

  void ReportError(const std::string& Message) override;
  void Inform(const std::string& Message) override;
  bool AskYesNo(const std::string& Message) override;
  std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                       const std::vector<std::string>& Lines) override;

 private:
  HWND Owner() const;
  int Box(const std::string& Message, UINT Style) const;

  HWND FMainWindow = nullptr;
};
