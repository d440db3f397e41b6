#pragma once
// The text file beside the executable that keeps the last text. A
// byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without one the
// file is in the default 8-bit code page, which is UTF-8 here. Line breaks of
// any kind become CR LF. The file is written back in the encoding it was read
// in, with that encoding's mark.
//
// A file without a mark that is not valid UTF-8 is kept byte for byte: each
// byte that is not part of a valid sequence is held as the code unit
// U+DC80 + byte (an unpaired surrogate, shown as a replacement character) and
// written back as that same byte, so an unedited text returns unchanged.

#include <filesystem>
#include <optional>
#include <string>

enum class TTextEncoding { Default8Bit, UTF8, UTF16LE, UTF16BE };

struct TTextFileContent {
  std::u16string Text;
  TTextEncoding Encoding = TTextEncoding::Default8Bit;
};

inline constexpr const char* TextFileName = "QRCodeTextTemp.txt";

// The decoded text, line breaks as CR LF; nothing when there is no file or
// it cannot be read.
std::optional<TTextFileContent> LoadTextFile(const std::filesystem::path& Path);
TTextFileContent DecodeText(const std::string& Bytes);

// Creates or empties the file and writes the mark (if any) and the text.
// Raises std::system_error naming the file when that fails.
void SaveTextFile(const std::filesystem::path& Path, const std::u16string& Text, TTextEncoding Encoding);
std::string EncodeText(const std::u16string& Text, TTextEncoding Encoding);
