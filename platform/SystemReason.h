#pragma once
// The system's reason for a failed file operation, as the user reads it:
// in Japanese where we know the failure, else in the system's own words.

#include <string>
#include <system_error>

std::string SystemReason(const std::error_code& Error);

// The reason without our Japanese words, in UTF-8, for the command line:
// the C runtime's words where it has them ("No such file or directory"),
// else the system's own.
std::string SystemWords(const std::error_code& Error);

// "<path> に書き込めません" and, on the next line, the reason.
inline std::string CannotWriteMessage(const std::string& PathText, const std::error_code& Error) {
  return PathText + " に書き込めません\n" + SystemReason(Error);
}
