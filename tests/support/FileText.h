#pragma once
// A file's bytes, whole; empty when it cannot be read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string FileText(const std::filesystem::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}
