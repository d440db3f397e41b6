#include "app/posix/QtApplication.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTimer>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleFactory>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "app/Targets.h"
#include "app/WindowIcon.h"

namespace {

// Fusion on a dark palette draws an unchecked box's outline barely darker
// than the window; a light outline makes it plain to see.
class TDarkStyle : public QProxyStyle {
 public:
  TDarkStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override {
    QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    if (Element != PE_IndicatorCheckBox) return;
    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing, false);
    Painter->setBrush(Qt::NoBrush);
    Painter->setPen(QColor(170, 170, 170));
    Painter->drawRect(Option->rect.adjusted(0, 0, -1, -1));
    Painter->restore();
  }
};

}  // namespace

void PrepareApplication(QApplication& Application) {
  Application.setStyle(new TDarkStyle);  // the application owns its style
  QPalette Dark;
  const QColor Window(45, 45, 48), Base(30, 30, 30), Text(230, 230, 230), Accent(42, 130, 218);
  Dark.setColor(QPalette::Window, Window);
  Dark.setColor(QPalette::WindowText, Text);
  Dark.setColor(QPalette::Base, Base);
  Dark.setColor(QPalette::AlternateBase, Window);
  Dark.setColor(QPalette::ToolTipBase, Window);
  Dark.setColor(QPalette::ToolTipText, Text);
  Dark.setColor(QPalette::Text, Text);
  Dark.setColor(QPalette::Button, Window);
  Dark.setColor(QPalette::ButtonText, Text);
  Dark.setColor(QPalette::BrightText, Qt::red);
  Dark.setColor(QPalette::Highlight, Accent);
  Dark.setColor(QPalette::HighlightedText, Qt::white);
  Dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  Dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  Application.setPalette(Dark);
  Application.setApplicationName(QString::fromUtf16(ApplicationTitle));
  Application.setApplicationDisplayName(QString());
  // The desktop's icon theme has the installed sizes; the built-in picture
  // serves a program started from its folder.
  QPixmap BuiltIn;
  BuiltIn.loadFromData(WindowIconPng().data(), static_cast<uint>(WindowIconPng().size()), "PNG");
  Application.setWindowIcon(QIcon::fromTheme("qrcode", QIcon(BuiltIn)));
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// The signal handler's end of a socket pair; the loop reads the other end.
int SignalSocket[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
  const int Saved = errno;
  const char Byte = 1;
  [[maybe_unused]] const ssize_t Ignored = ::write(SignalSocket[0], &Byte, 1);
  errno = Saved;
}

// Closes Window, and first a box that waits for an answer (as its Escape
// key would: no, or cancel). A box shown while the window starts up holds
// the start-up: the window is closed once it is shown.
void CloseOnceShown(QWidget* Window) {
  if (QWidget* Box = QApplication::activeModalWidget(); Box && Box != Window) Box->close();
  if (Window->isVisible())
    Window->close();
  else
    QTimer::singleShot(50, Window, [Window] { CloseOnceShown(Window); });
}

}  // namespace

void CloseOnTerminationSignals(QWidget* Window) {
  if (SignalSocket[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSocket) != 0) return;
  auto* Notifier = new QSocketNotifier(SignalSocket[1], QSocketNotifier::Read, Window);
  QObject::connect(Notifier, &QSocketNotifier::activated, Window, [Window] {
    char Byte;
    [[maybe_unused]] const ssize_t Ignored = ::read(SignalSocket[1], &Byte, 1);
    CloseOnceShown(Window);
  });
  struct sigaction Action = {};
  Action.sa_handler = OnTerminationSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(Signal, &Action, nullptr);
}
