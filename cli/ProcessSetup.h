#pragma once
// What the command line and the standard streams are on this platform, made
// into what RunCli expects: arguments in UTF-8 and streams of raw bytes.

#include <string>
#include <vector>

// The arguments after the program's name, as UTF-8. On Windows they are read
// as the wide command line (argv holds them in the ANSI code page, where
// Japanese is lost).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input and output pass bytes unchanged (no CR LF translation, no
// end at 0x1A), and messages in UTF-8 show as such on a console.
void PrepareStandardStreams();
