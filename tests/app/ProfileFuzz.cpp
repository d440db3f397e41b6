// libFuzzer target: the settings reader on any file, read as the window
// reads its keys at start-up.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("qrcode-profile-fuzz-" + std::to_string(getpid()) + ".ini");
  std::ofstream(Path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  const TProfile Settings(Path);
  for (const char* Key : {"Version", "ErrorLevel", "Background", "Geometry", "Encoding"})
    (void)Settings.ReadInteger("QRCODE", Key, 0);
  (void)Settings.ReadString("QRCODE", "Scale", "1.0");
  (void)Settings.ReadString("TargetCAD", "ProgId", "");
  for (const char* Key : {"Brics", "ARES", "Draft"}) (void)Settings.ReadBool("TargetCAD", Key, false);
  return 0;
}
