#pragma once
// The kind of a failure the C runtime reports by its error number, the
// same on every system (platform/SystemReason.h says the system's own).

#include "text/Words.h"

// TWord::Reason… for the numbers a file operation meets; ReasonSystem for
// the rest.
TWord ReasonOfErrno(int Number);
