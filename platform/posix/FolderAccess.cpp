#include "platform/FolderAccess.h"

#include <unistd.h>

bool CanWriteInto(const std::filesystem::path& Folder) { return access(Folder.c_str(), W_OK | X_OK) == 0; }
