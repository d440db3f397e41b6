/*
 * Names the program's folder below the user's LOCALAPPDATA, or nothing when that variable is unset
 * or empty.
 */
#include "platform/UserFolder.h"

#include <windows.h>

#include <string>

std::optional<std::filesystem::path> UserFolder() {
  std::wstring Value(MAX_PATH, L'\0');
  DWORD Length = GetEnvironmentVariableW(L"LOCALAPPDATA", Value.data(), static_cast<DWORD>(Value.size()));
  // A buffer too short returns the size needed, terminator included, so a second call fits.
  if (Length >= Value.size()) {
    Value.resize(Length);
    Length = GetEnvironmentVariableW(L"LOCALAPPDATA", Value.data(), static_cast<DWORD>(Value.size()));
  }
  if (Length == 0 || Length >= Value.size()) return std::nullopt;
  Value.resize(Length);
  return std::filesystem::path(Value) / L"QRCODE";
}
