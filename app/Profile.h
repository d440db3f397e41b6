#pragma once
// The settings file: an INI file read and written one key at a time, as the
// platform's profile routines do. Section and key names match without regard
// to case; every other section, key, comment and line stays as it is.
// Values: integers in decimal ("0x" and more gives hexadecimal), Booleans as
// integers (anything but 0 is true), strings as stored (blanks around and
// one pair of enclosing quotes dropped, at most 2047 characters read).
// Reading never fails: a missing file, section or key, or an unreadable
// value gives the default.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "text/Words.h"
#include <utility>
#include <vector>

// A write the platform refuses: where and why (CannotWrite), said as
// "<path> に書き込めません" and, on the next line, the system's reason.
class EIniFileException : public ESaid {
 public:
  using ESaid::ESaid;
};

class TProfile {
 public:
  // Nothing is read yet: each read looks through the file as it is then (a
  // missing or unreadable file reads as empty), a line at a time, so that
  // a settings file of any size costs no memory to speak of.
  explicit TProfile(std::filesystem::path Path);
  // The file From read, its keys and lines kept, and the writes saved to
  // Path (a copy of the settings in another place); from the first save on
  // Path is read.
  TProfile(std::filesystem::path Path, std::filesystem::path From);

  std::int32_t ReadInteger(const std::string& Section, const std::string& Key, std::int32_t Default) const;
  bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;
  // Of a line longer than 64 KB only its first 64 KB are read.
  std::string ReadString(const std::string& Section, const std::string& Key, const std::string& Default) const;
  // Whether the section holds the key, whatever its value.
  bool HasKey(const std::string& Section, const std::string& Key) const;
  // The keys of the first section of that name and their values as
  // ReadString gives them, in the file's order (a key's first line only),
  // at most Most of them.
  std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& Section, std::size_t Most) const;

  // Each write replaces only that key's value (creating the section and the
  // key as needed) and saves the file at once, through a new file that
  // replaces the old one (ReplaceFile), so a failure leaves the old file whole.
  // The file is planned and copied from one reading of it, a piece at a
  // time, never held whole, so that a file another program replaces
  // meanwhile is taken whole, old or new; its lines end
  // in LF where it has LF and no CR LF, else in CR LF.
  // Raises EIniFileException when the file cannot be written.
  void WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value);
  void WriteBool(const std::string& Section, const std::string& Key, bool Value);
  void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);

  // The writes that follow are held until Flush saves them all in one
  // rewrite of the file (many keys at close cost one rewrite, not one
  // each); reads see them meanwhile. Flush raises what a write raises and
  // ends the holding.
  void Defer() { FDeferred = true; }
  void Flush();

  const std::filesystem::path& Path() const { return FPath; }

  struct TWrite {
    std::string Section, Key, Value;
  };

 private:
  // The value of the key's line as written (blanks around dropped), or
  // nothing: the last held write's, else the file's.
  std::optional<std::string> PendingValue(const std::string& Section, const std::string& Key) const;
  std::optional<std::string> FindValue(const std::string& Section, const std::string& Key) const;
  void Save();

  std::filesystem::path FPath;
  std::filesystem::path FReadPath;  // FPath once saved
  std::vector<TWrite> FPending;     // held writes, in order
  bool FDeferred = false;
};