#pragma once
// The one place errors that escape an event handler go: the platform's
// standard error box, or whatever a test puts in its place. The program
// goes on afterwards.

#include <exception>
#include <functional>
#include <string>

using TErrorReporter = std::function<void(const std::string& Message)>;

// Replaces the reporter; returns the one before.
TErrorReporter SetErrorReporter(TErrorReporter Reporter);
void ReportError(const std::string& Message);

// Runs Action; an exception that escapes it is reported, not propagated.
void RunGuarded(const std::function<void()>& Action);
