#include "platform/ExecutablePath.h"

#include <windows.h>

#include <string>
#include <system_error>

std::filesystem::path ExecutablePath() {
  // Long paths do not fit MAX_PATH: grow until the name is whole.
  std::wstring Buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Length = GetModuleFileNameW(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
    if (Length == 0)
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "GetModuleFileNameW");
    if (Length < Buffer.size()) {
      Buffer.resize(Length);
      return std::filesystem::path(Buffer);
    }
    Buffer.resize(Buffer.size() * 2);
  }
}
