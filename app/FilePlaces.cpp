#include "app/FilePlaces.h"

#include "app/words/Catalogue.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/FolderAccess.h"
#include "platform/StaleNewFiles.h"
#include "platform/UserFolder.h"

namespace {

// The note in the user's folder: the folder of the program that saved
// there last because it could not save beside itself.
constexpr const char* NoteName = "SavedFrom.txt";

std::string Utf8(const std::filesystem::path& Path) {
  const std::u8string Text = Path.u8string();
  return std::string(Text.begin(), Text.end());
}

std::optional<std::filesystem::path> NotedFolder(const std::filesystem::path& Own) {
  std::ifstream Note(Own / NoteName, std::ios::binary);
  if (!Note) return std::nullopt;
  std::string Line;
  std::getline(Note, Line);
  if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  return std::filesystem::path(std::u8string(Line.begin(), Line.end()));
}

bool SameFolder(const std::filesystem::path& A, const std::filesystem::path& B) {
  std::error_code Error;
  return std::filesystem::equivalent(A, B, Error) || A.lexically_normal() == B.lexically_normal();
}

// Whether the program in Folder saves its files in Own.
bool SavesIn(const std::filesystem::path& Own, const std::filesystem::path& Folder) {
  if (IsInstalledFolder(Folder) || !CanWriteInto(Folder)) return true;
  const std::optional<std::filesystem::path> Noted = NotedFolder(Own);
  return Noted && SameFolder(*Noted, Folder);
}

}  // namespace

void RemoveStaleSaves(const std::vector<std::filesystem::path>& Files) {
  const std::optional<std::filesystem::path> Own = UserFolder();
  for (const std::filesystem::path& Beside : Files) {
    if (!IsInstalledFolder(Beside.parent_path())) RemoveStaleNewFiles(Beside);
    if (Own) RemoveStaleNewFiles(*Own / Beside.filename());
  }
}

std::filesystem::path ReadPath(const std::filesystem::path& Beside) {
  const std::optional<std::filesystem::path> Own = UserFolder();
  if (!Own) return Beside;
  const std::filesystem::path Copy = *Own / Beside.filename();
  // Files beside an installed program are strays, whoever put them there.
  if (IsInstalledFolder(Beside.parent_path())) return Copy;
  // A file of another user's is never taken over the user's own.
  const auto Usable = [](const std::filesystem::path& Path) {
    std::error_code Error;
    return std::filesystem::is_regular_file(Path, Error) && !BelongsToSomeoneElse(Path);
  };
  if (!Usable(Copy) || !SavesIn(*Own, Beside.parent_path())) return Beside;
  if (!Usable(Beside)) return Copy;
  std::error_code Error;
  const auto Mine = std::filesystem::last_write_time(Copy, Error);
  const auto Theirs = std::filesystem::last_write_time(Beside, Error);
  return !Error && Mine > Theirs ? Copy : Beside;
}

void SaveWithFallback(const std::filesystem::path& Beside,
                      const std::function<void(const std::filesystem::path&)>& Save, TSaveReport& Report) {
  const auto Fail = [&](const std::string& Text) {
    if (!Report.Failures.empty()) Report.Failures += "\n\n";
    Report.Failures += Text;
  };
  if (const std::optional<std::filesystem::path> Own = UserFolder();
      Own && (IsInstalledFolder(Beside.parent_path()) || !CanWriteInto(Beside.parent_path()))) {
    try {
      std::filesystem::create_directories(*Own);
      Save(*Own / Beside.filename());
    } catch (const std::exception& Error) {
      Fail(Explained(Error));
    }
    return;
  }
  try {
    Save(Beside);
    return;
  } catch (const std::exception& Error) {
    const std::optional<std::filesystem::path> Own = UserFolder();
    if (!Own) return Fail(Explained(Error));
    const std::filesystem::path Copy = *Own / Beside.filename();
    std::error_code Ignored;
    const bool Existed = std::filesystem::exists(Copy, Ignored);
    try {
      std::filesystem::create_directories(*Own);
      Save(Copy);
      Report.Moved = true;
    } catch (const std::exception&) {
      // Settings are saved a key at a time: a copy begun here and not
      // finished would be read at the next start as the newer one.
      if (!Existed) std::filesystem::remove(Copy, Ignored);
      Fail(Explained(Error));
    }
  }
}

std::string FinishSaves(const std::filesystem::path& ExecutableFolder, const TSaveReport& Report) {
  const std::optional<std::filesystem::path> Own = UserFolder();
  if (!Own) return {};
  const std::optional<std::filesystem::path> Noted = NotedFolder(*Own);
  const bool NotedHere = Noted && SameFolder(*Noted, ExecutableFolder);
  std::error_code Ignored;
  if (!Report.Moved) {
    // Saved beside the executable again: its own files are the ones to read.
    if (NotedHere) std::filesystem::remove(*Own / NoteName, Ignored);
    return {};
  }
  if (NotedHere) return {};
  std::ofstream(*Own / NoteName, std::ios::binary) << Utf8(ExecutableFolder) << "\r\n";
  return Say(TWord::SettingsMoved, {{"folder", Utf8(ExecutableFolder)}, {"place", Utf8(*Own)}});
}
