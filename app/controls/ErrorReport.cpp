/*
 * Keeps the reporter in the hook slot of its type; while that slot is empty, an error RunGuarded
 * catches is still stopped there but shown nowhere.
 */
#include "app/controls/ErrorReport.h"

#include "app/controls/Hook.h"

TErrorReporter SetErrorReporter(TErrorReporter NewReporter) { return ReplaceHook(std::move(NewReporter)); }

void ReportError(const std::string& Message) {
  if (const TErrorReporter& Reporter = HookOf<TErrorReporter>()) Reporter(Message);
}

void RunGuarded(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& Error) {
    ReportError(Error.what());
  } catch (...) {
    ReportError("Unknown error");
  }
}
