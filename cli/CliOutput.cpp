#include "cli/CliOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "cli/ExitStatus.h"
#include "drawing/LineFile.h"
#include "platform/CreateFileAnew.h"

namespace {

// A device or a pipe named on the command line (/dev/null, a FIFO) is
// written into as it is: removing it to make a file anew would destroy it
// (and, for the superuser, /dev/null with it).
bool IsDeviceOrPipe(const std::filesystem::path& Path) {
  std::error_code Error;
  const std::filesystem::file_type Type = std::filesystem::symlink_status(Path, Error).type();
  return !Error && (Type == std::filesystem::file_type::character || Type == std::filesystem::file_type::fifo);
}

}  // namespace

bool ToStandardOutput(const std::string& Path) { return Path.empty() || Path == "-"; }

int CannotWrite(const std::string& Path, const std::string& Reason, std::ostream& Err) {
  Err << "qrcode-cli: cannot write " << (ToStandardOutput(Path) ? "to standard output" : "'" + Path + "'");
  if (!Reason.empty()) Err << ": " << Reason;
  Err << "\n";
  return ExitUsage;
}

int WriteOutput(const TTextProducer& Emit, const std::string& Path, std::ostream& Out, std::ostream& Err) {
  if (ToStandardOutput(Path)) {
    Emit([&](std::string_view Chunk) { Out.write(Chunk.data(), static_cast<std::streamsize>(Chunk.size())); });
    Out.flush();
    return Out ? ExitWritten : CannotWrite(Path, "", Err);
  }
  // The argument is UTF-8: the path is made from it as such, never through
  // the ANSI code page.
  const std::u8string Name(Path.begin(), Path.end());
  const std::filesystem::path FilePath(Name);
  const bool Made = !IsDeviceOrPipe(FilePath);
  std::unique_ptr<FILE, int (*)(FILE*)> File =
      Made ? CreateFileAnew(FilePath)
           : std::unique_ptr<FILE, int (*)(FILE*)>(std::fopen(FilePath.string().c_str(), "wb"), &std::fclose);
  if (!File) return CannotWrite(Path, std::strerror(errno ? errno : EIO), Err);
  errno = 0;
  bool Failed = false;
  Emit([&](std::string_view Chunk) {
    if (!Failed && std::fwrite(Chunk.data(), 1, Chunk.size(), File.get()) != Chunk.size()) Failed = true;
  });
  if (std::fflush(File.get()) != 0) Failed = true;
  if (std::fclose(File.release()) != 0) Failed = true;
  if (Failed) {
    const int Error = errno ? errno : EIO;
    // A file cut short (a full disk) is no drawing: it goes.
    std::error_code Ignored;
    if (Made) std::filesystem::remove(FilePath, Ignored);
    return CannotWrite(Path, std::strerror(Error), Err);
  }
  return ExitWritten;
}
