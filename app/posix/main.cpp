// Program entry: the application object, the dark look, the title, the one
// window, the message loop; the window's tear-down saves settings and text.

#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/Form77.h"
#include "app/posix/QtApplication.h"
#include "app/controls/qt/QtDialogs.h"
#include "app/controls/qt/QtForm.h"

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  QApplication Application(argc, argv);
  PrepareApplication(Application);
  const std::filesystem::path Executable = QCoreApplication::applicationFilePath().toStdU16String();
  int Result = 0;
  {
    auto Backend = std::make_unique<TQtForm>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight,
                                             std::make_shared<TQtDialogs>());
    CloseOnTerminationSignals(Backend->Widget());
    TForm77 Form77(std::move(Backend), Executable);
    Form77.Show();
    Result = QApplication::exec();
  }
  return Result;
}
