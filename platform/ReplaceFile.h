#pragma once
// Saving a user's file without ever leaving it half written: the bytes go
// to a new file beside it (a name unique to this process and call), which
// then replaces the old one in one step. A failure at any point leaves the
// old file whole and removes the new one.

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

// Produce calls Write with the new file's bytes, piece by piece in order,
// so that a large file is never held whole; what Produce raises leaves the
// old file whole and goes on to the caller. Raises std::system_error with
// the system's error code when the new file cannot be created, written,
// flushed to disk or renamed over Path. Where another program holds the
// old file open so that it cannot be replaced (Windows), IntoHeldFile
// writes the content into the old file itself when the holder lets it be
// written, as the system's profile routines do; without it the save fails
// and the old file stays as it is.
using TPieceWrite = std::function<void(std::string_view Piece)>;
void ReplaceFileWith(const std::filesystem::path& Path, const std::function<void(const TPieceWrite& Write)>& Produce,
                     bool IntoHeldFile = true);

// The same with the bytes at hand.
inline void ReplaceFile(const std::filesystem::path& Path, std::string_view Bytes, bool IntoHeldFile = true) {
  ReplaceFileWith(
      Path, [Bytes](const TPieceWrite& Write) { Write(Bytes); }, IntoHeldFile);
}
