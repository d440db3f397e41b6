// Program entry: --help, --version and a start without a display answered
// first; then the application object, the dark look, the title, the one
// window, the message loop; the window's tear-down saves settings and text.

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Form77.h"
#include "app/posix/QtApplication.h"
#include "app/posix/StartArguments.h"
#include "app/controls/qt/QtDialogs.h"
#include "app/controls/qt/QtForm.h"

int main(int argc, char** argv) {
  const auto Variable = [](const char* Name) {
    const char* Value = std::getenv(Name);
    return std::string(Value ? Value : "");
  };
  if (const std::optional<int> Status = AnswerWithoutWindow(argc, argv, Variable, std::cout, std::cerr)) return *Status;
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
