#pragma once
// Where qrcode-cli writes: standard output, or a file that replaces the
// old one only once it is complete.

#include <iosfwd>
#include <string>

#include "dxf/TextSink.h"

// Whether Path ("" or "-") means standard output.
bool ToStandardOutput(const std::string& Path);

// Says on Err that Path (or standard output) cannot be written, with the
// reason when there is one; returns the usage exit status.
int CannotWrite(const std::string& Path, const std::string& Reason, std::ostream& Err);

// Hands what Emit writes (bytes as they are) to Out, or to the file at Path
// (UTF-8): a new file beside it that replaces the old one (or a link put
// there) only once it is written whole, so that a failure leaves the old
// file as it was; a device or a named pipe at Path is written into
// instead; a folder is refused ("is a folder"). What Emit raises goes on to
// the caller, the old file untouched. Returns the exit status.
int WriteOutput(const TTextProducer& Emit, const std::string& Path, std::ostream& Out, std::ostream& Err);
