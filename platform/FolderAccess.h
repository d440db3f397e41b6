#pragma once
// Whether this program may create files in a folder: an installed program's
// folder (/usr/bin) is not the user's to write, and then the user's own
// folder (UserFolder.h) is where its files go, without a word.

#include <filesystem>

// True where the system lets this process create files in Folder, and
// where it cannot tell in advance (Windows: a write is tried instead).
bool CanWriteInto(const std::filesystem::path& Folder);
