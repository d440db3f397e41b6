#include "platform/CreateFileAnew.h"

#include <cerrno>
#include <cstdio>

std::unique_ptr<FILE, int (*)(FILE*)> CreateFileAnew(const std::filesystem::path& Path) {
  std::error_code Ignored;
  std::filesystem::remove(Path, Ignored);
  errno = 0;
  // "x": create only, fail if something appeared at the path meanwhile.
  return {std::fopen(Path.c_str(), "wbx"), &std::fclose};
}
