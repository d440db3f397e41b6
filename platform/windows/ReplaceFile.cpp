#include "platform/ReplaceFile.h"

#include <windows.h>
// Our ReplaceFile, not the system's macro of that name.
#undef ReplaceFile

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(DWORD Error, const std::filesystem::path& Path) {
  const std::u8string Name = Path.u8string();
  throw std::system_error(static_cast<int>(Error ? Error : ERROR_WRITE_FAULT), std::system_category(),
                          std::string(Name.begin(), Name.end()));
}

// Closes the handle and deletes the new file unless it took the old one's place.
class TNewFile {
 public:
  TNewFile(std::filesystem::path Path, HANDLE Handle) : FPath(std::move(Path)), FHandle(Handle) {}
  ~TNewFile() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
    if (!FMoved) DeleteFileW(FPath.c_str());
  }
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;
  HANDLE Handle() const { return FHandle; }
  bool Close() {
    const BOOL Closed = CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
    return Closed != FALSE;
  }
  void Moved() { FMoved = true; }

 private:
  std::filesystem::path FPath;
  HANDLE FHandle;
  bool FMoved = false;
};

// A handle of a file opened for a while, closed when the scope ends.
struct TClosedAtEnd {
  HANDLE Handle;
  ~TClosedAtEnd() { CloseHandle(Handle); }
};

// Writes all of Bytes at the handle's position; the system's error, or
// ERROR_SUCCESS. A write that takes nothing without an error is a fault of
// the device, not a success.
DWORD WriteAll(HANDLE File, std::string_view Bytes) {
  while (!Bytes.empty()) {
    DWORD Written = 0;
    const auto Chunk = static_cast<DWORD>(std::min<std::size_t>(Bytes.size(), 1 << 20));
    if (!WriteFile(File, Bytes.data(), Chunk, &Written, nullptr) || Written == 0) {
      const DWORD Error = GetLastError();
      return Error != ERROR_SUCCESS ? Error : ERROR_WRITE_FAULT;
    }
    Bytes.remove_prefix(Written);
  }
  return ERROR_SUCCESS;
}

// Failures that last only while another program holds the old file.
bool Passing(DWORD Error) {
  return Error == ERROR_SHARING_VIOLATION || Error == ERROR_ACCESS_DENIED || Error == ERROR_LOCK_VIOLATION;
}

// The new file takes the old one's place in one step (a rename within the
// folder). ReplaceFileW would keep more of the old file's properties, but
// where it fails it may leave a file of its own behind.
DWORD PutInPlace(const std::filesystem::path& Path, const std::filesystem::path& Temporary) {
  if (MoveFileExW(Temporary.c_str(), Path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return ERROR_SUCCESS;
  return GetLastError();
}

// Writes the new file's content over the old file's, for when a reader
// holds it open without letting it be replaced. The file is first made long
// enough, so that a full disk shows before a byte of the old content is
// overwritten.
DWORD OverwriteInPlace(const std::filesystem::path& Path, const std::filesystem::path& Temporary) {
  const HANDLE Source = CreateFileW(Temporary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (Source == INVALID_HANDLE_VALUE) return GetLastError();
  const TClosedAtEnd CloseSource{Source};
  LARGE_INTEGER NewSize{};
  if (!GetFileSizeEx(Source, &NewSize)) return GetLastError();
  const HANDLE File =
      CreateFileW(Path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) return GetLastError();
  const TClosedAtEnd CloseFile{File};
  LARGE_INTEGER OldSize{};
  if (!GetFileSizeEx(File, &OldSize)) return GetLastError();
  if (NewSize.QuadPart > OldSize.QuadPart) {
    if (!SetFilePointerEx(File, NewSize, nullptr, FILE_BEGIN) || !SetEndOfFile(File)) {
      const DWORD Error = GetLastError();
      SetFilePointerEx(File, OldSize, nullptr, FILE_BEGIN);
      SetEndOfFile(File);
      return Error;
    }
  }
  LARGE_INTEGER Start{};
  if (!SetFilePointerEx(File, Start, nullptr, FILE_BEGIN)) return GetLastError();
  std::string Chunk(1 << 20, '\0');
  for (;;) {
    DWORD Read = 0;
    if (!ReadFile(Source, Chunk.data(), static_cast<DWORD>(Chunk.size()), &Read, nullptr)) return GetLastError();
    if (Read == 0) break;
    if (const DWORD Error = WriteAll(File, std::string_view(Chunk.data(), Read))) return Error;
  }
  if (!SetEndOfFile(File) || !FlushFileBuffers(File)) return GetLastError();
  return ERROR_SUCCESS;
}

}  // namespace

void ReplaceFileWith(const std::filesystem::path& Path, const std::function<void(const TPieceWrite&)>& Produce,
                     bool IntoHeldFile) {
  static std::atomic<unsigned> Counter{0};
  std::filesystem::path Temporary = Path;
  std::wstring Suffix = L".";
  Suffix += std::to_wstring(GetCurrentProcessId());
  Suffix += L'-';
  Suffix += std::to_wstring(Counter++);
  Suffix += L".tmp";
  Temporary += Suffix;
  const HANDLE Handle =
      CreateFileW(Temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (Handle == INVALID_HANDLE_VALUE) Fail(GetLastError(), Path);
  TNewFile File(Temporary, Handle);
  Produce([&](std::string_view Bytes) {
    if (const DWORD Error = WriteAll(Handle, Bytes)) Fail(Error, Path);
  });
  // A full disk may only show when the data reach it.
  if (!FlushFileBuffers(Handle)) Fail(GetLastError(), Path);
  if (!File.Close()) Fail(GetLastError(), Path);

  // A reader (an editor, a virus scanner) may hold the old file for a moment.
  DWORD Error = ERROR_SUCCESS;
  for (int Attempt = 0; Attempt < 10; ++Attempt) {
    Error = PutInPlace(Path, Temporary);
    if (Error == ERROR_SUCCESS) {
      File.Moved();
      return;
    }
    if (!Passing(Error)) Fail(Error, Path);
    Sleep(50);
  }
  // Still held: the content is written into the old file itself, as the
  // profile routines do.
  if (!IntoHeldFile || OverwriteInPlace(Path, Temporary) != ERROR_SUCCESS) Fail(Error, Path);
}
