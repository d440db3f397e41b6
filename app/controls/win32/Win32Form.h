#pragma once
// The control layer drawn with native Windows controls. The window is a
// top-level window of the design client size (scaled to the screen's dots
// per inch); controls are its child windows, placed by their bounds and kept
// at their anchored edges when the window is resized.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controls/Controls.h"

class TWin32Form : public TFormBackend {
 public:
  // ClientWidth x ClientHeight at 96 pixels per inch; FontHeight in pixels;
  // the boxes over the window are Dialogs' (null: none).
  TWin32Form(int ClientWidth, int ClientHeight, int FontHeight, std::shared_ptr<TDialogs> Dialogs = nullptr);
  ~TWin32Form() override;
  TWin32Form(const TWin32Form&) = delete;
  TWin32Form& operator=(const TWin32Form&) = delete;

  std::unique_ptr<TLabel> CreateLabel(const TControlSpec& Spec, const std::u16string& Caption) override;
  std::unique_ptr<TButton> CreateButton(const TControlSpec& Spec, const std::u16string& Caption) override;
  std::unique_ptr<TCheckBox> CreateCheckBox(const TControlSpec& Spec, const std::u16string& Caption,
                                            bool Checked) override;
  std::unique_ptr<TComboBox> CreateComboBox(const TControlSpec& Spec, const std::vector<std::u16string>& Items,
                                            const std::u16string& Text) override;
  std::unique_ptr<TMemo> CreateMemo(const TControlSpec& Spec, const std::u16string& Text) override;
  std::unique_ptr<TEdit> CreateEdit(const TControlSpec& Spec, const std::u16string& Text, int MaxLength, bool Centred,
                                    bool InputMethod) override;
  std::unique_ptr<TImage> CreateImage(const TControlSpec& Spec) override;
  std::unique_ptr<TProgressBar> CreateProgressBar(const TControlSpec& Spec) override;

  std::u16string Caption() const override;
  void SetCaption(const std::u16string& Value) override;
  // Shows the window centred on the work area, always on top.
  void Show() override;
  void ProcessMessages() override;
  char16_t DecimalSeparator() const override;
  bool CopyToClipboard(const std::u16string& Text) override;
  void RunWithProgress(const std::u16string& Caption, const std::function<void(TBackgroundTask& Task)>& Work) override;

  // The message loop, until the window is closed; returns the exit code.
  // Closing only ends the loop: the controls stay readable until the form
  // is destroyed, so the window's tear-down can still read them.
  int Run();
  // Runs when Windows ends the session (log-off, shut-down): the process
  // ends right after, so the tear-down's work must be done here.
  void SetOnEndSession(std::function<void()> Handler);

  HWND Handle() const;
  // The child window of a control, by its design name; null if none.
  HWND ControlHandle(const std::string& Name) const;

  class TWindow;

 private:
  std::unique_ptr<TWindow> FWindow;
};
