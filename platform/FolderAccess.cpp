/*
 * Chooses between the executable's folder and the user's own.
 */
#include "platform/FolderAccess.h"

#include <optional>

#include "platform/UserFolder.h"

std::filesystem::path FilesFolder(const std::filesystem::path& ExecutableFolder) {
  if (!IsInstalledFolder(ExecutableFolder)) return ExecutableFolder;
  const std::optional<std::filesystem::path> Own = UserFolder();
  if (!Own) return ExecutableFolder;
  std::error_code Ignored;
  // An error here is dropped and the path returned all the same, so the folder may not exist.
  std::filesystem::create_directories(*Own, Ignored);
  return *Own;
}
