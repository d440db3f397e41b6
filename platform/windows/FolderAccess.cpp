#include "platform/FolderAccess.h"

#include <windows.h>

#include <cwctype>
#include <string>

namespace {

// The folder an environment variable names, or nothing.
std::filesystem::path Named(const wchar_t* Variable) {
  std::wstring Value(MAX_PATH, L'\0');
  const DWORD Length = GetEnvironmentVariableW(Variable, Value.data(), static_cast<DWORD>(Value.size()));
  if (Length == 0 || Length >= Value.size()) return {};
  Value.resize(Length);
  return Value;
}

std::wstring Folded(const std::filesystem::path& Path) {
  std::wstring Text = Path.lexically_normal().wstring();
  for (wchar_t& C : Text) C = static_cast<wchar_t>(std::towlower(C));
  while (!Text.empty() && (Text.back() == L'\\' || Text.back() == L'/')) Text.pop_back();
  return Text;
}

}  // namespace

// Windows' folder rights (and its virtualisation of Program Files) are only
// known by writing: the caller tries and falls back.
bool CanWriteInto(const std::filesystem::path&) { return true; }

bool IsInstalledFolder(const std::filesystem::path& Folder) {
  std::error_code Error;
  const std::wstring Here = Folded(std::filesystem::absolute(Folder, Error));
  for (const wchar_t* Variable : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"SystemRoot"}) {
    const std::filesystem::path System = Named(Variable);
    if (System.empty()) continue;
    const std::wstring Root = Folded(System);
    if (Here.size() >= Root.size() && Here.compare(0, Root.size(), Root) == 0 &&
        (Here.size() == Root.size() || Here[Root.size()] == L'\\' || Here[Root.size()] == L'/'))
      return true;
  }
  return false;
}

// Folders, not owners, decide on Windows: an administrator's folders belong
// to the Administrators group, not to the user who made them.
bool BelongsToSomeoneElse(const std::filesystem::path&) { return false; }
