/*
 * Answers --read-cad with one message and the usage status, whatever the arguments.
 */
#include "cli/ReadCad.h"

#include <ostream>

#include "cli/ExitStatus.h"

int ReadCadDrawing(const std::string&, bool, const std::string&, std::ostream&, std::ostream& Err) {
  Err << "qrcode-cli: --read-cad: no CAD application can be reached on this system\n";
  return ExitUsage;
}
