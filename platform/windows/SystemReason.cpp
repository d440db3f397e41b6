#include "platform/SystemReason.h"

#include <windows.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "platform/AnsiText.h"
#include "platform/ErrnoReason.h"
#include "text/TextCodec.h"

namespace {

// The system's own words for a Windows error code, in UTF-8.
std::string WindowsMessage(DWORD Code) {
  wchar_t* Buffer = nullptr;
  const DWORD Length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, HLOCAL (*)(HLOCAL)> Owned(Buffer, &LocalFree);
  if (Length == 0) return "Windows error " + std::to_string(Code);
  std::u16string Text(reinterpret_cast<const char16_t*>(Buffer), Length);
  while (!Text.empty() && (Text.back() == u'\r' || Text.back() == u'\n' || Text.back() == u' ')) Text.pop_back();
  return UTF16ToUTF8(Text);
}

// The kind of the failures users meet; ReasonSystem for the rest.
TWord KindOf(const std::error_code& Error) {
  if (Error.category() == std::system_category()) {
    switch (Error.value()) {
      case ERROR_ACCESS_DENIED:
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION: return TWord::ReasonAccessDenied;
      case ERROR_DISK_FULL:
      case ERROR_HANDLE_DISK_FULL: return TWord::ReasonDiskFull;
      case ERROR_WRITE_PROTECT: return TWord::ReasonReadOnly;
      case ERROR_FILE_TOO_LARGE: return TWord::ReasonFileTooLarge;
      case ERROR_PATH_NOT_FOUND:
      case ERROR_FILE_NOT_FOUND:
      case ERROR_INVALID_NAME: return TWord::ReasonFolderMissing;
      case ERROR_FILE_EXISTS:
      case ERROR_ALREADY_EXISTS: return TWord::ReasonNameTaken;
      default: return TWord::ReasonSystem;
    }
  }
  return ReasonOfErrno(Error.value());
}

// The C runtime's words, which come in the ANSI code page, in UTF-8.
std::string RuntimeMessage(const std::error_code& Error) {
  const std::string Ansi = Error.message();
  const std::optional<std::u16string> Text = FromAnsiExact(Ansi);
  return Text ? UTF16ToUTF8(*Text) : Ansi;
}

// The system's own words: Windows' in the user's language, read as UTF-16;
// the C runtime's from the ANSI code page. Every reason a message carries
// is UTF-8 from here on.
std::string OwnWords(const std::error_code& Error) {
  return Error.category() == std::system_category() ? WindowsMessage(static_cast<DWORD>(Error.value()))
                                                    : RuntimeMessage(Error);
}

// The C runtime's error number for the Windows failures a file meets; 0
// for the rest.
int RuntimeNumber(const std::error_code& Error) {
  if (Error.category() != std::system_category()) return 0;
  switch (Error.value()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    default: return 0;
  }
}

}  // namespace

// The command line's words are the C runtime's where it has them, as on
// every other system.
std::string SystemWords(const std::error_code& Error) {
  if (const int Number = RuntimeNumber(Error)) return RuntimeMessage(std::error_code(Number, std::generic_category()));
  return OwnWords(Error);
}

TSaid SystemReason(const std::error_code& Error) { return TSaid{KindOf(Error), {{"system", OwnWords(Error)}}, {}}; }
