#pragma once
// Whose folders and files these are: an installed program's folder (/usr/bin,
// C:\Program Files) is not the user's to keep files in, whoever runs it,
// root and administrators included; then the user's own folder
// (UserFolder.h) is where its files go, without a word.

#include <filesystem>

// True where the system lets this process create files in Folder, and
// where it cannot tell in advance (Windows: a write is tried instead).
bool CanWriteInto(const std::filesystem::path& Folder);

// Whether Folder is an installed program's: a system folder (POSIX: under
// /usr or /opt; Windows: under Program Files or the Windows folder) or,
// on POSIX, a folder that belongs to another user than the one running.
bool IsInstalledFolder(const std::filesystem::path& Folder);

// Whether Path is there and belongs to another user than the one running
// (POSIX; never on Windows, where the folder decides).
bool BelongsToSomeoneElse(const std::filesystem::path& Path);

// Where a program in ExecutableFolder keeps its files (settings, text,
// scripts): the user's own folder for an installed program (created here;
// the executable's folder when the system names no user's folder), else
// ExecutableFolder itself.
std::filesystem::path FilesFolder(const std::filesystem::path& ExecutableFolder);
