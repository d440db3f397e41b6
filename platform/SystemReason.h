#pragma once
// The system's reason for a failed file operation, as a kind the window
// and the command line say in their language: the kind of failure where
// we know it, with the system's own words beside.

#include <string>
#include <system_error>

#include "text/Words.h"

// TWord::Reason… with the system's own words as {system}.
TSaid SystemReason(const std::error_code& Error);

// The reason without our words, in UTF-8, for the command line: the C
// runtime's words where it has them ("No such file or directory"), else
// the system's own.
std::string SystemWords(const std::error_code& Error);

// "<path> cannot be written" and, on the next line, the reason.
inline TSaid FailedWrite(const std::string& PathText, const std::error_code& Error) {
  return TSaid{TWord::CannotWrite, {{"path", PathText}}, {{"reason", SystemReason(Error)}}};
}
