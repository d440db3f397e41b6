#pragma once
// What saves that ended half way (ReplaceFile.h) left behind.

#include <filesystem>

// Removes what saves of Path that ended half way left beside it (a process
// killed while it wrote): the new files of ReplaceFileWith's pattern,
// "<name>.<process>-<n>.tmp", whose process is no longer running. A running
// process's file (a second window saving now) and another user's are left
// alone; failures are ignored.
void RemoveStaleNewFiles(const std::filesystem::path& Path);
