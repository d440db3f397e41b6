/*
 * Takes the arguments from the system's wide command line rather than from argv, and switches the
 * standard streams to raw bytes.
 */
#include "cli/ProcessSetup.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>

#include "text/TextCodec.h"

std::vector<std::string> ProgramArguments(int, char**) {
  int Count = 0;
  wchar_t** Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
  // The pointers and their strings are one block, freed by one LocalFree.
  const std::unique_ptr<wchar_t*, HLOCAL (*)(HLOCAL)> Owned(Wide, &LocalFree);
  std::vector<std::string> Arguments;
  // Starts at 1 to skip the program's name; a failed split yields no arguments.
  for (int I = 1; Wide && I < Count; ++I) Arguments.push_back(UTF16ToUTF8(reinterpret_cast<const char16_t*>(Wide[I])));
  return Arguments;
}

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}
