#include "platform/SystemReason.h"

#include <cerrno>
#include <cstring>

namespace {

TWord KindOf(const std::error_code& Error) {
  if (Error.category() != std::generic_category() && Error.category() != std::system_category())
    return TWord::ReasonSystem;
  switch (Error.value()) {
    case EACCES:
    case EPERM: return TWord::ReasonAccessDenied;
    case ENOSPC: return TWord::ReasonDiskFull;
    case EDQUOT: return TWord::ReasonQuotaExceeded;
    case EROFS: return TWord::ReasonReadOnly;
    case EFBIG: return TWord::ReasonFileTooLarge;
    case ENOENT: return TWord::ReasonFolderMissing;
    case EISDIR: return TWord::ReasonFolderOfName;
    case EEXIST: return TWord::ReasonNameTaken;
    case EIO: return TWord::ReasonInputOutput;
    default: return TWord::ReasonSystem;
  }
}

}  // namespace

TSaid SystemReason(const std::error_code& Error) { return TSaid{KindOf(Error), {{"system", Error.message()}}, {}}; }

std::string SystemWords(const std::error_code& Error) { return Error.message(); }
