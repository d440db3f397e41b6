/*
 * Turns whatever an action throws into one error box, standard exceptions worded by Explained,
 * others by a fixed text.
 */
#include "app/controls/Dialogs.h"

#include <exception>

#include "app/words/Catalogue.h"

void RunGuarded(TDialogs& Dialogs, const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& Error) {
    Dialogs.ReportError(Explained(Error));
  } catch (...) {
    Dialogs.ReportError("Unknown error");
  }
}
