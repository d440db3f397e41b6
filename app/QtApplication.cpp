/*
 * Sets up the Qt side of the program: its look, its error box and its orderly end on a termination
 * signal. The signal path is split in two: the handler writes one byte to a socket pair shared
 * through SignalSocket, and a notifier on the other end closes the window from the event loop,
 * where Qt calls are allowed.
 */
#include "app/QtApplication.h"

#include <QMessageBox>
#include <QSocketNotifier>
#include <QPalette>
#include <QStyleFactory>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "app/Targets.h"
#include "app/controls/ErrorReport.h"

void PrepareApplication(QApplication& Application) {
  Application.setStyle(QStyleFactory::create("Fusion"));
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
  // An empty display name keeps Qt from appending the application name to window titles.
  Application.setApplicationDisplayName(QString());
}

void InstallErrorBox() {
  SetErrorReporter([](const std::string& Message) {
    // The active window is looked up at each report; with none, the box has no parent.
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf16(ApplicationTitle),
                          QString::fromStdString(Message));
  });
}

namespace {

// The signal handler's end of a socket pair; the loop reads the other end.
int SignalSocket[2] = {-1, -1};

// Runs between any two instructions, so it makes only the async-signal-safe write and restores
// errno for the code it interrupted.
extern "C" void OnTerminationSignal(int) {
  const int Saved = errno;
  const char Byte = 1;
  [[maybe_unused]] const ssize_t Ignored = ::write(SignalSocket[0], &Byte, 1);
  errno = Saved;
}

}  // namespace

void CloseOnTerminationSignals(QWidget* Window) {
  // Without a socket pair the signals keep their previous action. A later call reuses the existing
  // pair.
  if (SignalSocket[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSocket) != 0) return;
  auto* Notifier = new QSocketNotifier(SignalSocket[1], QSocketNotifier::Read, Window);
  QObject::connect(Notifier, &QSocketNotifier::activated, Window, [Window] {
    char Byte;
    // Takes the byte out, else the socket stays readable and the notifier fires again.
    [[maybe_unused]] const ssize_t Ignored = ::read(SignalSocket[1], &Byte, 1);
    Window->close();
  });
  // The handlers go in last, once the pair and its reader exist.
  struct sigaction Action = {};
  Action.sa_handler = OnTerminationSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(Signal, &Action, nullptr);
}
