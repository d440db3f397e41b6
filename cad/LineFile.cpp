/*
 * Joins the lines into one text in memory, then replaces the file at the path with it, raising
 * EFileWriteError if it cannot be created, written or closed.
 */
#include "cad/LineFile.h"

#include <cstdio>
#include <memory>

std::string LineFileText(const TLineList& Lines) {
  std::size_t Size = 0;
  for (const std::string& Line : Lines) Size += Line.size() + 2;
  std::string Text;
  Text.reserve(Size);
  for (const std::string& Line : Lines) {
    Text += Line;
    Text += "\r\n";
  }
  return Text;
}

void WriteLineFile(const std::filesystem::path& Path, const TLineList& Lines) {
  const std::string Text = LineFileText(Lines);
  std::error_code Ignored;
  // A failed removal needs no report here: the file still there makes the exclusive open fail.
  std::filesystem::remove(Path, Ignored);
  // "x": create only, fail if something appeared at the path meanwhile.
#ifdef _WIN32
  std::unique_ptr<FILE, int (*)(FILE*)> File(_wfopen(Path.c_str(), L"wbx"), &std::fclose);
#else
  std::unique_ptr<FILE, int (*)(FILE*)> File(std::fopen(Path.c_str(), "wbx"), &std::fclose);
#endif
  const auto Failure = [&] {
    const std::u8string Name = Path.u8string();
    return EFileWriteError("Cannot write '" + std::string(Name.begin(), Name.end()) + "'");
  };
  if (!File) throw Failure();
  if (std::fwrite(Text.data(), 1, Text.size(), File.get()) != Text.size()) throw Failure();
  // Buffered bytes may reach the disk only now, so the result counts; release() keeps the deleter
  // from closing twice.
  if (std::fclose(File.release()) != 0) throw Failure();
}
