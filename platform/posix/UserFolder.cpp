#include "platform/UserFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A base this user may keep files under: an absolute path that is not yet
// there or is the user's own (root with another user's HOME must not
// write files into it that the user could then not replace).
bool Usable(const char* Base) {
  if (!Base || Base[0] != '/') return false;
  struct stat Status {};
  return ::stat(Base, &Status) != 0 || Status.st_uid == ::geteuid();
}

}  // namespace

std::optional<std::filesystem::path> UserFolder() {
  // The XDG base directory rule: a relative path there is to be ignored.
  if (const char* State = std::getenv("XDG_STATE_HOME"); Usable(State)) return std::filesystem::path(State) / "qrcode";
  if (const char* Home = std::getenv("HOME"); Usable(Home))
    return std::filesystem::path(Home) / ".local" / "state" / "qrcode";
  // The home the system knows for the user running.
  if (const passwd* User = ::getpwuid(::geteuid()); User && Usable(User->pw_dir))
    return std::filesystem::path(User->pw_dir) / ".local" / "state" / "qrcode";
  return std::nullopt;
}
