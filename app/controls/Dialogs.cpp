#include "app/controls/Dialogs.h"

#include <exception>

void RunGuarded(TDialogs& Dialogs, const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& Error) {
    Dialogs.ReportError(Error.what());
  } catch (...) {
    Dialogs.ReportError("Unknown error");
  }
}
