#pragma once
// Saving a user's file without ever leaving it half written: the bytes go
// to a new file beside it (a name unique to this process and call), which
// then replaces the old one in one step. A failure at any point leaves the
// old file whole and removes the new one.

#include <filesystem>
#include <string_view>
#include <system_error>

// Raises std::system_error with the system's error code when the new file
// cannot be created, written, flushed to disk or renamed over Path.
void ReplaceFile(const std::filesystem::path& Path, std::string_view Bytes);
