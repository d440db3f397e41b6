#include "cli/CliOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "cli/ExitStatus.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemReason.h"

namespace {

// Writes into a device or a pipe named on the command line (/dev/null, a
// FIFO, /dev/stdout) as it is: replacing it with a file would destroy it
// (and, for the superuser, /dev/null with it).
int WriteIntoDevice(const TTextProducer& Emit, const std::filesystem::path& FilePath, const std::string& Path,
                    std::ostream& Err) {
  errno = 0;
  const std::unique_ptr<FILE, int (*)(FILE*)> File(std::fopen(FilePath.string().c_str(), "wb"), &std::fclose);
  if (!File) return CannotWrite(Path, std::strerror(errno ? errno : EIO), Err);
  errno = 0;
  bool Failed = false;
  Emit([&](std::string_view Chunk) {
    if (!Failed && std::fwrite(Chunk.data(), 1, Chunk.size(), File.get()) != Chunk.size()) Failed = true;
  });
  if (std::fflush(File.get()) != 0) Failed = true;
  return Failed ? CannotWrite(Path, std::strerror(errno ? errno : EIO), Err) : ExitWritten;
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
  std::error_code Error;
  const std::filesystem::file_type Type = std::filesystem::status(FilePath, Error).type();
  if (Type == std::filesystem::file_type::directory) return CannotWrite(Path, "is a folder", Err);
  if (Type == std::filesystem::file_type::character || Type == std::filesystem::file_type::fifo)
    return WriteIntoDevice(Emit, FilePath, Path, Err);
  // A new file beside the old one takes its place once complete: a full
  // disk leaves the old file whole and no partial file.
  try {
    ReplaceFileWith(
        FilePath, [&](const TPieceWrite& Write) { Emit([&](std::string_view Chunk) { Write(Chunk); }); }, false);
  } catch (const std::system_error& Failure) {
    return CannotWrite(Path, SystemWords(Failure.code()), Err);
  }
  return ExitWritten;
}
