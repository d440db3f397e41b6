#pragma once
// The text file beside the executable that keeps the last text. A
// byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one the
// file is in the default 8-bit code page, which is UTF-8 here. Line breaks of
// any kind become CR LF. The file is written back in the encoding it was read
// in, with that encoding's mark.
//
// A file without a mark in neither the default code page nor Shift JIS
// (code page 932, read the same on every system) is kept byte for byte
// (LosslessUtf8.h), so an unedited text returns unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "text/Words.h"

// ShiftJIS: a file without a mark that is not in the default code page but
// is Shift JIS (code page 932) that writes back to the same bytes.
enum class TTextEncoding { Default8Bit, UTF8, UTF16LE, UTF16BE, ShiftJIS };

struct TTextFileContent {
  std::u16string Text;
  TTextEncoding Encoding = TTextEncoding::Default8Bit;
  // A UTF-16 file of odd length ends in a byte that is no code unit; it is
  // kept here and written back after the text, so no byte is lost.
  std::string Tail;
};

inline constexpr const char* TextFileName = "QRCodeTextTemp.txt";

// The longest text read, in characters as the memo holds them with each
// line break counted once (so that a text the window saved with CR LF
// breaks reads again, whatever breaks it was read with): far more than any
// symbol holds (7,089 digits, or 2,953 bytes), so that a huge file never
// fills memory or the memo.
inline constexpr std::uintmax_t MostTextLength = 64 * 1024;

// The longest file looked at: a text of MostTextLength in UTF-16 with its
// mark, every character a line break (CR LF, four bytes), and a lone byte.
inline constexpr std::uintmax_t MostTextFileBytes = 4 * MostTextLength + 3;

// A text file whose text is longer than MostTextLength, left unread; the
// message says so (TWord::TextFileTooLarge), with its path and size.
class ETextFileTooLarge : public ESaid {
 public:
  using ESaid::ESaid;
};

// The decoded text, line breaks as CR LF; nothing when there is no file or
// it cannot be read. Raises ETextFileTooLarge for a text longer than
// MostTextLength (a file longer than MostTextFileBytes is not read).
std::optional<TTextFileContent> LoadTextFile(const std::filesystem::path& Path);
TTextFileContent DecodeText(const std::string& Bytes);

// A text file that cannot be saved; the message says where and why, once.
class ETextFileError : public ESaid {
 public:
  using ESaid::ESaid;
};

// Writes the mark (if any), the text and the tail through a new file that
// replaces the old one, so a failed save leaves the old file whole. Raises
// ETextFileError, its message "<path> に書き込めません" and the reason.
void SaveTextFile(const std::filesystem::path& Path, const TTextFileContent& Content);
std::string EncodeText(const std::u16string& Text, TTextEncoding Encoding);
