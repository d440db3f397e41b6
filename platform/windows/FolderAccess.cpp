#include "platform/FolderAccess.h"

// Windows' folder rights (and its virtualisation of Program Files) are only
// known by writing: the caller tries and falls back.
bool CanWriteInto(const std::filesystem::path&) { return true; }
