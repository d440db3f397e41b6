// libFuzzer target: the settings reader on any file, read as the window
// reads its keys at start-up; then one key written, which must change that
// key alone and keep every other line of the file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Profile.h"

namespace {

// The pieces of a file between its LFs (one more than it has LFs, so that
// "a\n" and "a\n\r" both end in a blank piece), each without the CRs that
// end it.
std::vector<std::string> LinesOf(const std::string& Bytes) {
  std::vector<std::string> Lines;
  std::size_t At = 0;
  for (;;) {
    std::size_t End = Bytes.find('\n', At);
    if (End == std::string::npos) End = Bytes.size();
    std::string Line = Bytes.substr(At, End - At);
    while (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(std::move(Line));
    if (End == Bytes.size()) return Lines;
    At = End + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("qrcode-profile-fuzz-" + std::to_string(getpid()) + ".ini");
  const std::string Original(reinterpret_cast<const char*>(Data), Size);
  std::ofstream(Path, std::ios::binary | std::ios::trunc) << Original;
  TProfile Settings(Path);
  for (const char* Key : {"Version", "ErrorLevel", "Background", "Geometry", "Encoding"})
    (void)Settings.ReadInteger("QRCODE", Key, 0);
  (void)Settings.ReadString("QRCODE", "Scale", "1.0");
  (void)Settings.ReadString("TargetCAD", "ProgId", "");
  for (const char* Key : {"Brics", "ARES", "Draft"}) (void)Settings.ReadBool("TargetCAD", Key, false);
  (void)Settings.ReadSection("CADApplications", 32);
  (void)Settings.HasKey("TargetCAD", "Application");

  Settings.WriteString("TargetCAD", "Application", "fuzz");
  if (Settings.ReadString("TargetCAD", "Application", "") != "fuzz") std::abort();
  std::ifstream File(Path, std::ios::binary);
  const std::string Saved{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
  // Every line of the file is still there, but the key's line.
  std::unordered_map<std::string, std::size_t> Lines;
  for (std::string& Line : LinesOf(Saved)) ++Lines[std::move(Line)];
  std::size_t Lost = 0;
  for (const std::string& Line : LinesOf(Original)) {
    std::size_t& Left = Lines[Line];
    if (Left == 0)
      ++Lost;
    else
      --Left;
  }
  if (Lost > 1) std::abort();
  return 0;
}
