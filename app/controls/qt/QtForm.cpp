#include "app/controls/qt/QtForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

#include "app/controls/Anchoring.h"
#include "app/controls/qt/QtMemo.h"

namespace {

QString ToQt(const std::u16string& Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}
std::u16string FromQt(const QString& Text) { return Text.toStdU16String(); }

constexpr int ComboBoxHeight = 22;

// Designed heights are character cell heights; the glyphs' em is two pixels
// smaller, which is what Qt's pixel size sets.
int EmPixels(int CellHeight) { return std::max(6, CellHeight - 2); }

QFont FontOf(const QWidget* Parent, int Height) {
  QFont Font = Parent->font();
  if (Height > 0) Font.setPixelSize(EmPixels(Height));
  return Font;
}

// Common part of every control: its design name and the widget.
template <typename TBase, typename TWidget>
class TQtControl : public TBase {
 public:
  TQtControl(TWidget* Widget, std::string Name, TDialogs& Dialogs)
      : FWidget(Widget), FDialogs(Dialogs), FName(std::move(Name)) {}
  const std::string& Name() const override { return FName; }
  bool Visible() const override { return !FWidget->isHidden(); }
  TBounds Bounds() const override {
    const QRect R = FWidget->geometry();
    return {R.x(), R.y(), R.width(), R.height()};
  }

 protected:
  // Runs a bound handler; errors that escape it go to the window's error box.
  void Fire(const TEventHandler& Handler) {
    if (Handler) RunGuarded(FDialogs, [&] { Handler(this); });
  }

  TWidget* FWidget;  // owned by the window
  TDialogs& FDialogs;

 private:
  std::string FName;
};

class TQtLabel : public TQtControl<TLabel, QLabel> {
 public:
  TQtLabel(QLabel* Widget, std::string Name, TDialogs& Dialogs, std::function<void()> Relayout)
      : TQtControl(Widget, std::move(Name), Dialogs), FRelayout(std::move(Relayout)) {}
  std::u16string Caption() const override { return FromQt(FWidget->text()); }
  void SetCaption(const std::u16string& Value) override {
    const QString Text = ToQt(Value);
    if (Text == FWidget->text()) return;
    FWidget->setText(Text);
    // A label takes its caption's width: a count of characters says nothing
    // of it ("超過" is wider than four digits).
    FRelayout();
  }

 private:
  std::function<void()> FRelayout;
};

class TQtButton : public TQtControl<TButton, QPushButton> {
 public:
  TQtButton(QPushButton* Widget, std::string Name, TDialogs& Dialogs) : TQtControl(Widget, std::move(Name), Dialogs) {
    QObject::connect(Widget, &QPushButton::clicked, [this] { Fire(FOnClick); });
  }
  std::u16string Caption() const override { return FromQt(FWidget->text()); }
  void SetCaption(const std::u16string& Value) override { FWidget->setText(ToQt(Value)); }
  void SetOnClick(TEventHandler Handler) override { FOnClick = std::move(Handler); }

 private:
  TEventHandler FOnClick;
};

class TQtCheckBox : public TQtControl<TCheckBox, QCheckBox> {
 public:
  TQtCheckBox(QCheckBox* Widget, std::string Name, TDialogs& Dialogs) : TQtControl(Widget, std::move(Name), Dialogs) {
    // Every change of state, by the user or by code, runs the handler.
    QObject::connect(Widget, &QCheckBox::toggled, [this] { Fire(FOnClick); });
  }
  std::u16string Caption() const override { return FromQt(FWidget->text()); }
  bool Checked() const override { return FWidget->isChecked(); }
  void SetChecked(bool Value) override { FWidget->setChecked(Value); }
  const TEventHandler& OnClick() const override { return FOnClick; }
  void SetOnClick(TEventHandler Handler) override { FOnClick = std::move(Handler); }

 private:
  TEventHandler FOnClick;
};

class TQtComboBox : public TQtControl<TComboBox, QComboBox> {
 public:
  TQtComboBox(QComboBox* Widget, std::string Name, TDialogs& Dialogs) : TQtControl(Widget, std::move(Name), Dialogs) {
    // A user's choice from the list, and a user's typing, are changes;
    // typing leaves the list without a selection.
    QObject::connect(Widget, &QComboBox::activated, [this](int Index) {
      FItemIndex = Index;
      Fire(FOnChange);
    });
    QObject::connect(Widget->lineEdit(), &QLineEdit::textEdited, [this] {
      FItemIndex = -1;
      Fire(FOnChange);
    });
    // The window may take the focus from the list while it is torn down,
    // after this control has gone: the connection goes with the control.
    FExitConnection = QObject::connect(Widget->lineEdit(), &QLineEdit::editingFinished, [this] { Fire(FOnExit); });
  }
  ~TQtComboBox() override { QObject::disconnect(FExitConnection); }
  TQtComboBox(const TQtComboBox&) = delete;
  TQtComboBox& operator=(const TQtComboBox&) = delete;
  std::vector<std::u16string> Items() const override {
    std::vector<std::u16string> Result;
    for (int I = 0; I < FWidget->count(); ++I) Result.push_back(FromQt(FWidget->itemText(I)));
    return Result;
  }
  void SetItems(const std::vector<std::u16string>& Value) override {
    const QSignalBlocker Blocker(FWidget);
    const QString Text = FWidget->currentText();
    FWidget->clear();
    for (const std::u16string& Item : Value) FWidget->addItem(ToQt(Item));
    FWidget->setEditText(Text);
    FItemIndex = -1;
  }
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override {
    const QSignalBlocker Blocker(FWidget);
    if (Value >= 0 && Value < FWidget->count()) {
      FWidget->setCurrentIndex(Value);
      FWidget->setEditText(FWidget->itemText(Value));
      FItemIndex = Value;
    } else if (FItemIndex >= 0) {
      // Leaving a selection clears the text; a list already without one
      // keeps what the user typed.
      FWidget->setEditText(QString());
      FItemIndex = -1;
    }
  }
  std::u16string Text() const override { return FromQt(FWidget->currentText()); }
  void SetOnChange(TEventHandler Handler) override { FOnChange = std::move(Handler); }
  void SetOnExit(TEventHandler Handler) override { FOnExit = std::move(Handler); }

 private:
  TEventHandler FOnChange, FOnExit;
  QMetaObject::Connection FExitConnection;
  int FItemIndex = -1;
};

class TQtEdit : public TQtControl<TEdit, QLineEdit> {
 public:
  TQtEdit(QLineEdit* Widget, std::string Name, TDialogs& Dialogs) : TQtControl(Widget, std::move(Name), Dialogs) {
    // textEdited: the user's edits, never a text set by code.
    FChangeConnection = QObject::connect(Widget, &QLineEdit::textEdited, [this] { Fire(FOnChange); });
  }
  ~TQtEdit() override { QObject::disconnect(FChangeConnection); }
  TQtEdit(const TQtEdit&) = delete;
  TQtEdit& operator=(const TQtEdit&) = delete;
  std::u16string Text() const override { return FromQt(FWidget->text()); }
  void SetText(const std::u16string& Value) override { FWidget->setText(ToQt(Value)); }
  void SetOnChange(TEventHandler Handler) override { FOnChange = std::move(Handler); }

 private:
  TEventHandler FOnChange;
  QMetaObject::Connection FChangeConnection;
};

// Paints its picture stretched to its own size, pixel for pixel, without
// smoothing, so that modules stay crisp.
class TPictureWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QImage Picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (Picture.isNull()) return;
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.drawImage(rect(), Picture);
  }
};

class TQtImage : public TQtControl<TImage, TPictureWidget> {
 public:
  using TQtControl::TQtControl;
  void SetPicture(const TBitmap& Picture) override {
    FPicture = Picture;
    // The copy's 0xRRGGBB pixels are RGB32 as they stand (its top byte is
    // not read), so the image shares them instead of converting.
    FWidget->Picture = FPicture.Pixels.empty()
                           ? QImage()
                           : QImage(reinterpret_cast<const uchar*>(FPicture.Pixels.data()), FPicture.Width,
                                    FPicture.Height, FPicture.Width * 4, QImage::Format_RGB32);
    FHasPicture = true;
    FWidget->update();
  }
  void ClearPicture() override {
    FWidget->Picture = QImage();
    FHasPicture = false;
    FWidget->update();
  }
  const TBitmap* Picture() const override { return FHasPicture ? &FPicture : nullptr; }

 private:
  TBitmap FPicture;
  bool FHasPicture = false;
};

class TQtProgressBar : public TQtControl<TProgressBar, QProgressBar> {
 public:
  using TQtControl::TQtControl;
  int Max() const override { return FWidget->maximum(); }
  void SetMax(int Value) override { FWidget->setMaximum(Value); }
  int Position() const override { return FWidget->value(); }
  void SetPosition(int Value) override { FWidget->setValue(Value); }
  void SetStep(int Value) override { FStep = Value; }
  void StepIt() override {
    // Past the maximum the bar starts again from the minimum.
    int Next = FWidget->value() + FStep;
    if (Next > FWidget->maximum()) Next = FWidget->minimum() + (Next - FWidget->maximum());
    FWidget->setValue(Next);
  }
  // Asks for a paint, which the next round of message handling carries
  // out; painting at once for every column would cost more than the work.
  void Repaint() override { FWidget->update(); }

 private:
  int FStep = 1;
};

}  // namespace

// The top-level widget: keeps anchored controls at their edges.
class TQtWindow : public QWidget {
 public:
  struct TPlaced {
    QWidget* Widget;
    TBounds Bounds;
    std::uint8_t Anchors;
    bool Docked;
    int TabOrder;
    bool AutoSize;  // at least as wide as its text; anchored right, it grows leftward
  };
  TQtWindow(int Width, int Height) : FDesignWidth(Width), FDesignHeight(Height) {}
  std::vector<TPlaced> Placed;

  void Place(const TPlaced& P) {
    const int DW = width() - FDesignWidth, DH = height() - FDesignHeight;
    if (P.Docked) {
      P.Widget->setGeometry(0, height() - P.Bounds.Height, width(), P.Bounds.Height);
      return;
    }
    // A label is as wide as its caption.
    const TBounds B = AnchoredBounds(P.Bounds, P.Anchors, DW, DH,
                                     P.AutoSize ? std::optional<int>(P.Widget->sizeHint().width()) : std::nullopt);
    P.Widget->setGeometry(B.Left, B.Top, B.Width, B.Height);
  }

 protected:
  void resizeEvent(QResizeEvent* Event) override {
    QWidget::resizeEvent(Event);
    for (const TPlaced& P : Placed) Place(P);
  }

 private:
  int FDesignWidth, FDesignHeight;
};

TQtForm::TQtForm(int ClientWidth, int ClientHeight, int FontHeight, std::shared_ptr<TDialogs> Dialogs)
    : TFormBackend(std::move(Dialogs)), FWindow(std::make_unique<TQtWindow>(ClientWidth, ClientHeight)) {
  // Without CustomizeWindowHint Qt asks for the default decorations, and
  // window managers then show a maximise box after all.
  FWindow->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  // Smaller than designed, the controls would overlap.
  FWindow->setMinimumSize(ClientWidth, ClientHeight);
  QFont Font(QStringList{"Tahoma", "Noto Sans CJK JP", "Noto Sans"});
  Font.setPixelSize(EmPixels(FontHeight));
  FWindow->setFont(Font);
  FWindow->resize(ClientWidth, ClientHeight);
}

TQtForm::~TQtForm() = default;

QWidget* TQtForm::Widget() const { return FWindow.get(); }

void TQtForm::Adopt(QWidget* Widget, const TControlSpec& Spec) {
  Widget->setObjectName(QString::fromStdString(Spec.Name));
  Widget->setFont(FontOf(FWindow.get(), Spec.FontHeight));
  Widget->setVisible(Spec.Visible);
  if (Spec.TabOrder < 0) Widget->setFocusPolicy(Qt::NoFocus);
  const bool Docked = Spec.Name.rfind("ProgressBar", 0) == 0;
  const bool AutoSize = dynamic_cast<QLabel*>(Widget) != nullptr;
  FWindow->Placed.push_back({Widget, Spec.Bounds, Spec.Anchors, Docked, Spec.TabOrder, AutoSize});
  FWindow->Place(FWindow->Placed.back());
}

std::unique_ptr<TLabel> TQtForm::CreateLabel(const TControlSpec& Spec, const std::u16string& Caption) {
  auto* Widget = new QLabel(ToQt(Caption), FWindow.get());
  Adopt(Widget, Spec);
  const std::size_t Index = FWindow->Placed.size() - 1;
  TQtWindow* Window = FWindow.get();
  return std::make_unique<TQtLabel>(Widget, Spec.Name, Dialogs(),
                                    [Window, Index] { Window->Place(Window->Placed[Index]); });
}

std::unique_ptr<TButton> TQtForm::CreateButton(const TControlSpec& Spec, const std::u16string& Caption) {
  auto* Widget = new QPushButton(ToQt(Caption), FWindow.get());
  Adopt(Widget, Spec);
  return std::make_unique<TQtButton>(Widget, Spec.Name, Dialogs());
}

std::unique_ptr<TCheckBox> TQtForm::CreateCheckBox(const TControlSpec& Spec, const std::u16string& Caption,
                                                   bool Checked) {
  auto* Widget = new QCheckBox(ToQt(Caption), FWindow.get());
  Widget->setChecked(Checked);
  Adopt(Widget, Spec);
  return std::make_unique<TQtCheckBox>(Widget, Spec.Name, Dialogs());
}

std::unique_ptr<TComboBox> TQtForm::CreateComboBox(const TControlSpec& Spec, const std::vector<std::u16string>& Items,
                                                   const std::u16string& Text) {
  auto* Widget = new QComboBox(FWindow.get());
  Widget->setEditable(true);
  Widget->setInsertPolicy(QComboBox::NoInsert);
  Widget->setCompleter(nullptr);
  for (const std::u16string& Item : Items) Widget->addItem(ToQt(Item));
  Widget->setCurrentIndex(-1);
  Widget->setEditText(ToQt(Text));
  // Windows sizes a drop-down list by its font (22 pixels at the designed
  // heights), not by the designed 24, which would overlap the list below.
  TControlSpec Sized = Spec;
  Sized.Bounds.Height = std::min(Spec.Bounds.Height, ComboBoxHeight);
  Adopt(Widget, Sized);
  return std::make_unique<TQtComboBox>(Widget, Spec.Name, Dialogs());
}

std::unique_ptr<TMemo> TQtForm::CreateMemo(const TControlSpec& Spec, const std::u16string& Text) {
  auto* Widget = new TMemoEdit(FWindow.get());
  Widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Adopt(Widget, Spec);
  auto Memo = std::make_unique<TQtMemo>(Widget, Spec.Name, Dialogs());
  Memo->SetText(Text);
  return Memo;
}

std::unique_ptr<TEdit> TQtForm::CreateEdit(const TControlSpec& Spec, const std::u16string& Text, int MaxLength,
                                           bool Centred, bool InputMethod) {
  auto* Widget = new QLineEdit(ToQt(Text), FWindow.get());
  if (MaxLength > 0) Widget->setMaxLength(MaxLength);
  if (Centred) Widget->setAlignment(Qt::AlignCenter);
  Widget->setAttribute(Qt::WA_InputMethodEnabled, InputMethod);
  Adopt(Widget, Spec);
  return std::make_unique<TQtEdit>(Widget, Spec.Name, Dialogs());
}

std::unique_ptr<TImage> TQtForm::CreateImage(const TControlSpec& Spec) {
  auto* Widget = new TPictureWidget(FWindow.get());
  Adopt(Widget, Spec);
  return std::make_unique<TQtImage>(Widget, Spec.Name, Dialogs());
}

std::unique_ptr<TProgressBar> TQtForm::CreateProgressBar(const TControlSpec& Spec) {
  auto* Widget = new QProgressBar(FWindow.get());
  Widget->setTextVisible(false);
  Widget->setRange(0, 100);
  Widget->setValue(0);
  Adopt(Widget, Spec);
  return std::make_unique<TQtProgressBar>(Widget, Spec.Name, Dialogs());
}

std::u16string TQtForm::Caption() const { return FromQt(FWindow->windowTitle()); }
void TQtForm::SetCaption(const std::u16string& Value) { FWindow->setWindowTitle(ToQt(Value)); }

void TQtForm::Show() {
  std::vector<TQtWindow::TPlaced> Tabbed;
  for (const auto& P : FWindow->Placed)
    if (P.TabOrder >= 0) Tabbed.push_back(P);
  std::sort(Tabbed.begin(), Tabbed.end(), [](const auto& A, const auto& B) { return A.TabOrder < B.TabOrder; });
  for (std::size_t I = 1; I < Tabbed.size(); ++I) QWidget::setTabOrder(Tabbed[I - 1].Widget, Tabbed[I].Widget);
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    const QRect Area = Screen->availableGeometry();
    FWindow->move(Area.center() - FWindow->rect().center());
  }
  FWindow->show();
}

void TQtForm::ProcessMessages() { QCoreApplication::processEvents(); }

bool TQtForm::CopyToClipboard(const std::u16string& Text) {
  QClipboard* Clipboard = QGuiApplication::clipboard();
  if (!Clipboard) return false;
  Clipboard->setText(ToQt(Text));
  return true;
}

char16_t TQtForm::DecimalSeparator() const {
  const QString Point = QLocale::system().decimalPoint();
  return Point.isEmpty() ? u'.' : Point.front().unicode();
}
