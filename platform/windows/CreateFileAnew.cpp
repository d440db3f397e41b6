#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/CreateFileAnew.h"

namespace {

// The C runtime's error number for what CreateFileW reported.
int ErrorNumber(DWORD Code) {
  switch (Code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    default: return EIO;
  }
}

}  // namespace

std::unique_ptr<FILE, int (*)(FILE*)> CreateFileAnew(const std::filesystem::path& Path) {
  std::error_code Ignored;
  std::filesystem::remove(Path, Ignored);
  errno = 0;
  // The C runtime ignores "x" in fopen modes here: CREATE_NEW is the
  // create-only open that fails when something appeared meanwhile.
  const HANDLE Handle =
      CreateFileW(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (Handle == INVALID_HANDLE_VALUE) {
    errno = ErrorNumber(GetLastError());
    return {nullptr, &std::fclose};
  }
  const int Descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(Handle), _O_WRONLY | _O_BINARY);
  if (Descriptor < 0) {
    CloseHandle(Handle);
    errno = EIO;
    return {nullptr, &std::fclose};
  }
  FILE* File = _fdopen(Descriptor, "wb");
  if (!File) {
    _close(Descriptor);
    errno = EIO;
  }
  return {File, &std::fclose};
}
