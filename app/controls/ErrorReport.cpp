#include "app/controls/ErrorReport.h"

namespace {

TErrorReporter& Reporter() {
  static TErrorReporter Instance;
  return Instance;
}

}  // namespace

TErrorReporter SetErrorReporter(TErrorReporter NewReporter) {
  TErrorReporter Previous = std::move(Reporter());
  Reporter() = std::move(NewReporter);
  return Previous;
}

void ReportError(const std::string& Message) {
  if (Reporter()) Reporter()(Message);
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
