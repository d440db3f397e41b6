#pragma once
// qrcode-cli --batch: many codes from one file into one output.

#include <iosfwd>

#include "cli/CliOptions.h"

// Reads the file of Options.BatchPath (or In for "-"), checks every line
// (readable, a name, a text, the name not used before, the text fits, the
// block checks), then writes one script, one DXF or the JSON lines to Out or
// the -o file. The symbols are made on every core and written in file order,
// a bounded number ahead, so memory does not grow with the number of codes.
// Each bad line is said on Err with its line number; then nothing is written
// and the status is ExitUsage, unless Options.SkipBad (the good ones are
// written). Returns the exit status.
int RunBatch(const TCliOptions& Options, std::istream& In, std::ostream& Out, std::ostream& Err);
