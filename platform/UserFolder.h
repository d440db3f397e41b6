#pragma once
// The user's own folder for this program's files, for when the folder
// beside the executable cannot hold them (a program started from
// C:\Program Files, a read-only share, a full disk): %LOCALAPPDATA%\QRCODE
// on Windows; $XDG_STATE_HOME/qrcode, else ~/.local/state/qrcode, elsewhere,
// where the base is the running user's own (or not yet there): a HOME that
// belongs to another user (root started with a user's environment) gives
// way to the home the system knows for the user running.

#include <filesystem>
#include <optional>

// The folder, not created here; nothing when the system names no place for
// it (no LOCALAPPDATA, no home of the user's own).
std::optional<std::filesystem::path> UserFolder();
