#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace {

[[noreturn]] void Fail(int Error, const std::filesystem::path& Path) {
  throw std::system_error(Error ? Error : EIO, std::generic_category(), Path.string());
}

// Closes the descriptor and removes the new file unless it was renamed.
class TNewFile {
 public:
  TNewFile(std::filesystem::path Path, int Descriptor) : FPath(std::move(Path)), FDescriptor(Descriptor) {}
  ~TNewFile() {
    if (FDescriptor >= 0) ::close(FDescriptor);
    if (!FRenamed) ::unlink(FPath.c_str());
  }
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;
  int Descriptor() const { return FDescriptor; }
  // Closes now, reporting what the close reports.
  int Close() {
    const int Result = ::close(FDescriptor);
    FDescriptor = -1;
    return Result;
  }
  void Renamed() { FRenamed = true; }

 private:
  std::filesystem::path FPath;
  int FDescriptor;
  bool FRenamed = false;
};

}  // namespace

// A rename replaces a file whoever holds it open: IntoHeldFile has nothing to do here.
void ReplaceFileWith(const std::filesystem::path& Path, const std::function<void(const TPieceWrite&)>& Produce, bool) {
  static std::atomic<unsigned> Counter{0};
  std::filesystem::path Temporary = Path;
  std::string Suffix = ".";
  Suffix += std::to_string(::getpid());
  Suffix += '-';
  Suffix += std::to_string(Counter++);
  Suffix += ".tmp";
  Temporary += Suffix;
  // The new file keeps the old one's permissions.
  mode_t Mode = 0666;
  struct stat Old;
  if (::stat(Path.c_str(), &Old) == 0) Mode = Old.st_mode & 07777;
  const int Descriptor = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
  if (Descriptor < 0) Fail(errno, Path);
  TNewFile File(Temporary, Descriptor);
  Produce([&](std::string_view Bytes) {
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
      const ssize_t Written = ::write(Descriptor, Bytes.data() + Done, Bytes.size() - Done);
      if (Written < 0 && errno == EINTR) continue;
      if (Written <= 0) Fail(errno, Path);
      Done += static_cast<std::size_t>(Written);
    }
  });
  // A full disk may only show when the data reach it.
  if (::fsync(Descriptor) != 0 && errno != EINVAL) Fail(errno, Path);
  if (File.Close() != 0) Fail(errno, Path);
  if (::rename(Temporary.c_str(), Path.c_str()) != 0) Fail(errno, Path);
  File.Renamed();
}
