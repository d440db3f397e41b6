#pragma once
// The whole qrcode-cli run, with its streams passed in.

#include <iosfwd>
#include <string>
#include <vector>

#include "Version.h"
#include "cli/ExitStatus.h"

inline constexpr const char* ProgramVersion = QRCODE_VERSION_TEXT;

// Arguments exclude the program name. Reads In only when no TEXT is given.
// Writes the symbol to Out (or to the -o file) and one-line messages to Err.
// Leaves ForcedVersionNumber as it found it.
int RunCli(const std::vector<std::string>& Arguments, std::istream& In, std::ostream& Out, std::ostream& Err);
