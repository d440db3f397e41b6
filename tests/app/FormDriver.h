#pragma once
// What a user does with the window, on whichever backend of the control
// layer the build has: the window tests are written once against this and
// run on each backend (Qt here, native Windows controls there).

#include <functional>
#include <memory>
#include <string>

#include "app/controls/Controls.h"

class TFormDriver {
 public:
  virtual ~TFormDriver() = default;
  // A new window at the design size (270 x 506, font 11) whose boxes are
  // Dialogs'; the driver acts on the one made last.
  virtual std::unique_ptr<TFormBackend> MakeBackend(std::shared_ptr<TDialogs> Dialogs) = 0;
  // A click on a button or a check box, as the user makes it.
  virtual void Click(const char* Name) = 0;
  // The user picks item Index from a list.
  virtual void Select(const char* ComboName, int Index) = 0;
  // The user replaces a list's text field by typing Text.
  virtual void Type(const char* ComboName, const std::u16string& Text) = 0;
  // The keyboard focus leaves a list's text field for another control.
  virtual void Leave(const char* ComboName) = 0;
  // The user replaces a single-line field's text by typing Text.
  virtual void TypeInto(const char* EditName, const std::u16string& Text) = 0;
  // A list's text field set to Text without any change event.
  virtual void SetListText(const char* ComboName, const std::u16string& Text) = 0;
  // The user drags the window to a client area of Width x Height pixels.
  virtual void Resize(int Width, int Height) = 0;
  // Runs Action from the window's event loop, Milliseconds from now (also
  // while a handler waits in a nested loop).
  virtual void Later(int Milliseconds, std::function<void()> Action) = 0;
  // Whether the window's progress box is shown; the user's click on its
  // cancel button.
  virtual bool ProgressShown() = 0;
  virtual void CancelProgress() = 0;
  // The text on the system's clipboard, as another program pastes it.
  virtual std::u16string ClipboardText() = 0;
};

// The driver of this build's backend.
std::unique_ptr<TFormDriver> MakeFormDriver();
