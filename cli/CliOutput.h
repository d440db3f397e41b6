#pragma once
// Where qrcode-cli writes: standard output, or a file made anew.

#include <iosfwd>
#include <string>

#include "dxf/TextSink.h"

// Whether Path ("" or "-") means standard output.
bool ToStandardOutput(const std::string& Path);

// Says on Err that Path (or standard output) cannot be written, with the
// reason when there is one; returns the usage exit status.
int CannotWrite(const std::string& Path, const std::string& Reason, std::ostream& Err);

// Hands what Emit writes (bytes as they are) to Out, or to the file at Path (UTF-8), which is
// created anew (never written through a link) and removed again when it
// cannot be written whole; a device or a named pipe at Path is written into
// instead. Returns the exit status.
int WriteOutput(const TTextProducer& Emit, const std::string& Path, std::ostream& Out, std::ostream& Err);
