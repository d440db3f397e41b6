/*
 * Scans the folder of a saved file for temporary files whose names carry their writer's process
 * number, and deletes those whose writer has ended. WriterOf is the filter on names: it yields a
 * number only when the whole name fits the pattern, so other files are left alone. The entry's
 * type, process and owner are checked after that.
 */
#include "platform/StaleNewFiles.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FolderAccess.h"
#include "platform/ProcessAlive.h"

namespace {

// The process number of a new file of Name's: "<Name>.<pid>-<n>.tmp"
// (ReplaceFileWith's pattern), or nothing.
std::optional<unsigned long> WriterOf(std::string_view File, std::string_view Name) {
  // The dot after Name is compared too: for "a.txt" the file "a.txt2.12-0.tmp" is no match.
  if (File.size() <= Name.size() + 1 || File.substr(0, Name.size()) != Name || File[Name.size()] != '.') return {};
  std::string_view Rest = File.substr(Name.size() + 1);
  if (!Rest.ends_with(".tmp")) return {};
  Rest.remove_suffix(4);
  // For "a.txt.812-3.tmp" Rest is now "812-3", which gives process 812.
  const auto Dash = Rest.find('-');
  if (Dash == std::string_view::npos || Dash == 0 || Dash + 1 == Rest.size()) return {};
  unsigned long Process = 0, Count = 0;
  const auto [End, Error] = std::from_chars(Rest.data(), Rest.data() + Dash, Process);
  // from_chars stops at the first character that is no digit, so "12x-0" leaves End before the
  // dash; a number too large sets Error.
  if (Error != std::errc() || End != Rest.data() + Dash) return {};
  const auto [CountEnd, CountError] = std::from_chars(Rest.data() + Dash + 1, Rest.data() + Rest.size(), Count);
  if (CountError != std::errc() || CountEnd != Rest.data() + Rest.size()) return {};
  return Process;
}

}  // namespace

void RemoveStaleNewFiles(const std::filesystem::path& Path) {
  const std::u8string Name = Path.filename().u8string();
  const std::string_view NameText(reinterpret_cast<const char*>(Name.data()), Name.size());
  std::error_code Error;
  std::filesystem::directory_iterator Entries(Path.parent_path(), Error);
  if (Error) return;
  for (const std::filesystem::directory_entry& Entry : Entries) {
    const std::u8string File = Entry.path().filename().u8string();
    const std::optional<unsigned long> Writer =
        WriterOf(std::string_view(reinterpret_cast<const char*>(File.data()), File.size()), NameText);
    std::error_code Ignored;
    // A process number the system has given to a new process counts as running, so such a leftover
    // stays.
    if (!Writer || !Entry.is_regular_file(Ignored) || ProcessIsRunning(*Writer) || BelongsToSomeoneElse(Entry.path()))
      continue;
    std::filesystem::remove(Entry.path(), Ignored);
  }
}
