#pragma once
// The control layer drawn with Qt Widgets. The window is a top-level
// QWidget of the design client size; controls are its children, named after
// their design names, placed by their bounds and kept at their anchored
// edges when the window is resized.

#include <QWidget>
#include <memory>
#include <vector>

#include "app/controls/Controls.h"

class TQtWindow;

class TQtForm : public TFormBackend {
 public:
  // ClientWidth x ClientHeight at 96 pixels per inch; FontHeight in pixels;
  // the boxes over the window are Dialogs' (null: none).
  TQtForm(int ClientWidth, int ClientHeight, int FontHeight, std::shared_ptr<TDialogs> Dialogs = nullptr);
  ~TQtForm() override;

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
  // Shows the window centred on the screen, with the tab order of the specs.
  void Show() override;
  void ProcessMessages() override;
  char16_t DecimalSeparator() const override;
  bool CopyToClipboard(const std::u16string& Text) override;
  void RunWithProgress(const std::u16string& Caption, const std::function<void(TBackgroundTask& Task)>& Work) override;

  QWidget* Widget() const;

 private:
  // Places Widget by Spec and registers it for the anchors and tab order.
  void Adopt(QWidget* Widget, const TControlSpec& Spec);

  std::unique_ptr<TQtWindow> FWindow;
};
