#pragma once
// The user's own folder for this program's files, for when the folder
// beside the executable cannot hold them (a program started from
// C:\Program Files, a read-only share, a full disk): %LOCALAPPDATA%\QRCODE
// on Windows; $XDG_STATE_HOME/qrcode, else ~/.local/state/qrcode, elsewhere.

#include <filesystem>
#include <optional>

// The folder, not created here; nothing when the system names no place for
// it (no LOCALAPPDATA, no HOME).
std::optional<std::filesystem::path> UserFolder();
