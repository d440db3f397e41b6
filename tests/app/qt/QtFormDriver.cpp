// The window tests' user on the Qt backend.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "FormDriver.h"
#include "app/Form77.h"
#include "app/controls/qt/QtForm.h"

namespace {

// Plays the window tests' user on real Qt widgets, found by object name under the window that the
// latest MakeBackend call built, so MakeBackend has to run before any method that touches the
// window. Setting a widget from code does not send the signals Qt keeps for user input, so the
// methods change the state first and then emit those signals by hand.
class TQtFormDriver : public TFormDriver {
 public:
  std::unique_ptr<TFormBackend> MakeBackend(std::shared_ptr<TDialogs> Dialogs) override {
    auto Backend = std::make_unique<TQtForm>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight,
                                             std::move(Dialogs));
    FWindow = Backend->Widget();
    return Backend;
  }
  void Click(const char* Name) override {
    // One name serves both kinds of control: a check box is looked for first, then a push button.
    // Qt's click() does nothing on a disabled control, as with a real user.
    if (auto* Box = FWindow->findChild<QCheckBox*>(Name))
      Box->click();
    else
      FWindow->findChild<QPushButton*>(Name)->click();
  }
  void Select(const char* ComboName, int Index) override {
    QComboBox* Combo = FWindow->findChild<QComboBox*>(ComboName);
    Combo->setCurrentIndex(Index);
    // setCurrentIndex sends no activated signal, which Qt keeps for a user's choice, even of the
    // entry already selected.
    emit Combo->activated(Index);
  }
  void Type(const char* ComboName, const std::u16string& Text) override {
    QLineEdit* Edit = FWindow->findChild<QComboBox*>(ComboName)->lineEdit();
    const QString Typed = QString::fromStdU16String(Text);
    Edit->setText(Typed);
    emit Edit->textEdited(Typed);
  }
  void Leave(const char* ComboName) override {
    emit FWindow->findChild<QComboBox*>(ComboName)->lineEdit()->editingFinished();
  }
  void TypeInto(const char* EditName, const std::u16string& Text) override {
    QLineEdit* Edit = FWindow->findChild<QLineEdit*>(EditName);
    const QString Typed = QString::fromStdU16String(Text);
    Edit->setText(Typed);
    emit Edit->textEdited(Typed);
  }
  void SetListText(const char* ComboName, const std::u16string& Text) override {
    // Unlike Type, this sends no textEdited, so the change does not count as typing.
    FWindow->findChild<QComboBox*>(ComboName)->setEditText(QString::fromStdU16String(Text));
  }
  void Resize(int Width, int Height) override { FWindow->resize(Width, Height); }
  void Later(int Milliseconds, std::function<void()> Action) override {
    // With the window as context, Qt drops the action if the window is destroyed before the time
    // is up.
    QTimer::singleShot(Milliseconds, FWindow, std::move(Action));
  }
  bool ProgressShown() override {
    auto* Box = FWindow->findChild<QProgressDialog*>("Progress");
    return Box && Box->isVisible();
  }
  void CancelProgress() override {
    FWindow->findChild<QProgressDialog*>("Progress")->findChild<QPushButton*>()->click();
  }
  std::u16string ClipboardText() override { return QGuiApplication::clipboard()->text().toStdU16String(); }

 private:
  QWidget* FWindow = nullptr;
};

}  // namespace

std::unique_ptr<TFormDriver> MakeFormDriver() { return std::make_unique<TQtFormDriver>(); }
