#include <iostream>
#include <string>
#include <vector>

#include "cli/CliRun.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> Arguments(argv + 1, argv + argc);
  try {
    return RunCli(Arguments, std::cin, std::cout, std::cerr);
  } catch (const std::exception& Error) {
    std::cerr << "qrcode-cli: " << Error.what() << "\n";
    return ExitUsage;
  } catch (...) {
    std::cerr << "qrcode-cli: unexpected failure\n";
    return ExitUsage;
  }
}
