#include "platform/UserFolder.h"

#include <cstdlib>

std::optional<std::filesystem::path> UserFolder() {
  // The XDG base directory rule: a relative path there is to be ignored.
  if (const char* State = std::getenv("XDG_STATE_HOME"); State && State[0] == '/')
    return std::filesystem::path(State) / "qrcode";
  if (const char* Home = std::getenv("HOME"); Home && Home[0] == '/')
    return std::filesystem::path(Home) / ".local" / "state" / "qrcode";
  return std::nullopt;
}
