#pragma once
// Writing a line list as a file: every item followed by CR LF, the last
// included, no byte-order mark, bytes as the items hold them.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "dxf/MakeR12Dxf_V.h"

class EFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes.
std::string LineFileText(const TLineList& Lines);

// Deletes any file at Path, then creates it anew (never writing through a
// link that appears in between) with LineFileText(Lines). Raises
// EFileWriteError naming the path when that fails.
void WriteLineFile(const std::filesystem::path& Path, const TLineList& Lines);
