/*
 * Translates error codes into reasons, keeping the system's message beside them.
 */
#include "platform/SystemReason.h"

#include "platform/ErrnoReason.h"

TSaid SystemReason(const std::error_code& Error) {
  // On POSIX both categories hold errno values; another category's number would be misread as one.
  const bool Numbered = Error.category() == std::generic_category() || Error.category() == std::system_category();
  return TSaid{Numbered ? ReasonOfErrno(Error.value()) : TWord::ReasonSystem, {{"system", Error.message()}}};
}

std::string SystemWords(const std::error_code& Error) { return Error.message(); }
