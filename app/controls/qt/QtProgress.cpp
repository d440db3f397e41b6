// Work on a thread of its own behind a progress box: the window's own event
// loop runs on meanwhile (nested), so it repaints; the box is modal to the
// window, so the user's input waits.

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/controls/qt/QtForm.h"
#include "app/words/Catalogue.h"

namespace {

// How often the box takes the work's progress.
constexpr int PollMilliseconds = 30;

QString Counted(const std::u16string& Caption, const TBackgroundTask& Task) {
  QString Text = QString::fromStdU16String(Caption);
  if (Task.Total() > 0) Text += QString("\n%1 / %2").arg(Task.ShownDone()).arg(Task.ShownTotal());
  // On the count's line, as the Windows box has it.
  if (Task.Cancelled())
    Text +=
        QString::fromStdString(Task.Total() > 0 ? Say(TWord::CancellingAfterCount) : "\n" + Say(TWord::CancellingText));
  return Text;
}

}  // namespace

void TQtForm::RunWithProgress(const std::u16string& Caption, const std::function<void(TBackgroundTask& Task)>& Work) {
  TBackgroundTask Task;
  QProgressDialog Box(Counted(Caption, Task), QString::fromStdString(Say(TWord::CancelButton)), 0, 0, Widget());
  Box.setObjectName("Progress");
  Box.setWindowTitle(Widget()->windowTitle());
  Box.setWindowModality(Qt::WindowModal);
  Box.setAutoReset(false);
  Box.setAutoClose(false);
  Box.setMinimumDuration(0);
  QObject::connect(&Box, &QProgressDialog::canceled, [&] { Task.Cancel(); });

  std::atomic<bool> Finished{false};
  QEventLoop Loop;
  QTimer Poll;
  Poll.setInterval(PollMilliseconds);
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    if (Task.Total() > 0) {
      Box.setMaximum(Task.Total());
      Box.setValue(Task.Done());
    }
    Box.setLabelText(Counted(Caption, Task));
    if (Finished) Loop.quit();
  });
  std::thread Worker([&] {
    Work(Task);
    Finished = true;
  });
  Box.show();
  Poll.start();
  Loop.exec();
  // The loop also ends when the application quits: the work is asked to
  // stop, and its end awaited.
  if (!Finished) Task.Cancel();
  Worker.join();
}
