/*
 * Maps error numbers to message kinds in a single switch; a number without a case becomes
 * ReasonSystem.
 */
#include "platform/ErrnoReason.h"

#include <cerrno>

TWord ReasonOfErrno(int Number) {
  switch (Number) {
    case EACCES:
    case EPERM: return TWord::ReasonAccessDenied;
    case ENOSPC: return TWord::ReasonDiskFull;
#ifdef EDQUOT
    // EDQUOT is not defined on every platform, hence the guard around this case.
    case EDQUOT: return TWord::ReasonQuotaExceeded;
#endif
    case EROFS: return TWord::ReasonReadOnly;
    case EFBIG: return TWord::ReasonFileTooLarge;
    // When a file is being created, ENOENT means that a folder on its path is missing.
    case ENOENT: return TWord::ReasonFolderMissing;
    case EISDIR: return TWord::ReasonFolderOfName;
    case EEXIST: return TWord::ReasonNameTaken;
    case EIO: return TWord::ReasonInputOutput;
    default: return TWord::ReasonSystem;
  }
}
