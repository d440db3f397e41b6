#include "platform/SystemReason.h"

#include <windows.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "platform/AnsiText.h"
#include "qrcode/TextCodec.h"

namespace {

// The system's own words for a Windows error code, in UTF-8.
std::string WindowsMessage(DWORD Code) {
  wchar_t* Buffer = nullptr;
  const DWORD Length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, HLOCAL (*)(HLOCAL)> Owned(Buffer, &LocalFree);
  if (Length == 0) return "Windows error " + std::to_string(Code);
  std::u16string Text(reinterpret_cast<const char16_t*>(Buffer), Length);
  while (!Text.empty() && (Text.back() == u'\r' || Text.back() == u'\n' || Text.back() == u' ')) Text.pop_back();
  return UTF16ToUTF8(Text);
}

std::string Japanese(const std::error_code& Error, const std::string& Own) {
  if (Error.category() == std::system_category()) {
    switch (Error.value()) {
      case ERROR_ACCESS_DENIED:
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION: return "アクセスが拒否されました (" + Own + ")";
      case ERROR_DISK_FULL:
      case ERROR_HANDLE_DISK_FULL: return "ディスクに空きがありません (" + Own + ")";
      case ERROR_WRITE_PROTECT: return "読み取り専用のファイルシステムです (" + Own + ")";
      case ERROR_FILE_TOO_LARGE: return "ファイルが大きすぎます (" + Own + ")";
      case ERROR_PATH_NOT_FOUND:
      case ERROR_FILE_NOT_FOUND:
      case ERROR_INVALID_NAME: return "フォルダーが見つかりません (" + Own + ")";
      case ERROR_FILE_EXISTS:
      case ERROR_ALREADY_EXISTS: return "同じ名前のファイルかフォルダーがあります (" + Own + ")";
      default: return Own;
    }
  }
  switch (Error.value()) {
    case EACCES:
    case EPERM: return "アクセスが拒否されました (" + Own + ")";
    case ENOSPC: return "ディスクに空きがありません (" + Own + ")";
    case EROFS: return "読み取り専用のファイルシステムです (" + Own + ")";
    case EFBIG: return "ファイルが大きすぎます (" + Own + ")";
    case ENOENT: return "フォルダーが見つかりません (" + Own + ")";
    case EISDIR: return "同じ名前のフォルダーがあります (" + Own + ")";
    case EEXIST: return "同じ名前のファイルかフォルダーがあります (" + Own + ")";
    case EIO: return "入出力エラーです (" + Own + ")";
    default: return Own;
  }
}

// The C runtime's words, which come in the ANSI code page, in UTF-8.
std::string RuntimeMessage(const std::error_code& Error) {
  const std::string Ansi = Error.message();
  const std::optional<std::u16string> Text = FromAnsiExact(Ansi);
  return Text ? UTF16ToUTF8(*Text) : Ansi;
}

}  // namespace

std::string SystemReason(const std::error_code& Error) {
  // The system's words are in the user's language, read as UTF-16; the C
  // runtime's are read from the ANSI code page. Every reason a message
  // carries is UTF-8 from here on.
  const std::string Own = Error.category() == std::system_category() ? WindowsMessage(static_cast<DWORD>(Error.value()))
                                                                       : RuntimeMessage(Error);
  return Japanese(Error, Own);
}
