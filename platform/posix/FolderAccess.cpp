/*
 * Judges folders by permission, location and owner.
 */
#include "platform/FolderAccess.h"

#include <sys/stat.h>
#include <unistd.h>

// Creating a file in a folder takes both write and search permission.
bool CanWriteInto(const std::filesystem::path& Folder) { return access(Folder.c_str(), W_OK | X_OK) == 0; }

bool IsInstalledFolder(const std::filesystem::path& Folder) {
  std::error_code Error;
  std::filesystem::path Real = std::filesystem::weakly_canonical(std::filesystem::absolute(Folder, Error), Error);
  if (Error) Real = Folder.lexically_normal();
  for (const char* System : {"/usr", "/opt"}) {
    // Relative to /usr, /usr/bin gives "bin" (inside) and /usrlocal gives "../usrlocal" (outside),
    // which a plain prefix test would confuse.
    const std::filesystem::path Inside = Real.lexically_relative(System);
    if (!Inside.empty() && *Inside.begin() != "..") return true;
  }
  return BelongsToSomeoneElse(Folder);
}

bool BelongsToSomeoneElse(const std::filesystem::path& Path) {
  struct stat Status {};
  // A path that stat cannot reach counts as not belonging to someone else.
  return ::stat(Path.c_str(), &Status) == 0 && Status.st_uid != ::geteuid();
}
