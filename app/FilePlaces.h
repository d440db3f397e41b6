#pragma once
// Where the window's files (the settings, the last text) are read and
// saved: beside the executable, or the user's own folder (UserFolder.h) for
// a program that does not save beside itself. An installed program
// (FolderAccess.h: a system folder, or one of another user's) keeps its
// files in the user's folder whoever runs it, root included, and never
// reads files that lie beside it. A copy of the program in a folder of
// the user's own keeps its own files: the user's folder is read only by a
// program that saves there, because its folder cannot be written or
// because its last close could not save beside it (a full disk, a folder
// that refused the write); a note in the user's folder names the folder of
// the program that saved there last. A file that belongs to another user
// is never read in place of the user's own.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Removes what saves of each file of Files (paths beside the executable)
// left half way when their process was killed (StaleNewFiles.h): beside a
// program that saves beside itself, and in the user's folder.
void RemoveStaleSaves(const std::vector<std::filesystem::path>& Files);

// The file to read for Beside: its copy in the user's folder when this
// program saves there and the copy is the newer one (or Beside is no file).
std::filesystem::path ReadPath(const std::filesystem::path& Beside);

// What the saves of one close came to.
struct TSaveReport {
  // What could not be saved anywhere, with its reasons (an error).
  std::string Failures;
  // Whether a file went to the user's folder because saving it beside the
  // executable failed.
  bool Moved = false;
};

// Saves through Save at Beside; into the user's folder when the program is
// installed or the folder beside cannot be written (no word), or the save
// there fails. What failed everywhere goes to Report.Failures; a copy begun
// in the user's folder and not finished is removed (it would be read as the
// newer one).
void SaveWithFallback(const std::filesystem::path& Beside,
                      const std::function<void(const std::filesystem::path&)>& Save, TSaveReport& Report);

// Ends a close's saves from ExecutableFolder: keeps the note in the user's
// folder true, and returns what to tell the user, once: where the files
// went when they first went there (empty otherwise).
std::string FinishSaves(const std::filesystem::path& ExecutableFolder, const TSaveReport& Report);
