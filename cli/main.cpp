/*
 * Runs the command line once and turns an exception that escapes it into a line on standard error
 * and the usage exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/words/Catalogue.h"
#include "cli/CliRun.h"
#include "cli/ProcessSetup.h"

int main(int argc, char** argv) {
  // Has to come before the first input or output on these streams.
  std::ios::sync_with_stdio(false);
  try {
    PrepareStandardStreams();
    return RunCli(ProgramArguments(argc, argv), std::cin, std::cout, std::cerr);
  } catch (const std::exception& Error) {
    std::cerr << "qrcode-cli: " << Explained(Error) << "\n";
    return ExitUsage;
  } catch (...) {
    std::cerr << "qrcode-cli: unexpected failure\n";
    return ExitUsage;
  }
}
