#include "platform/SystemReason.h"

#include <cerrno>
#include <cstring>

std::string SystemReason(const std::error_code& Error) {
  if (Error.category() == std::generic_category() || Error.category() == std::system_category()) {
    switch (Error.value()) {
      case EACCES:
      case EPERM: return "アクセスが拒否されました (" + Error.message() + ")";
      case ENOSPC: return "ディスクに空きがありません (" + Error.message() + ")";
      case EDQUOT: return "ディスクの割り当てを超えました (" + Error.message() + ")";
      case EROFS: return "読み取り専用のファイルシステムです (" + Error.message() + ")";
      case EFBIG: return "ファイルが大きすぎます (" + Error.message() + ")";
      case ENOENT: return "フォルダーが見つかりません (" + Error.message() + ")";
      case EISDIR: return "同じ名前のフォルダーがあります (" + Error.message() + ")";
      case EEXIST: return "同じ名前のファイルかフォルダーがあります (" + Error.message() + ")";
      case EIO: return "入出力エラーです (" + Error.message() + ")";
      default: break;
    }
  }
  return Error.message();
}

std::string SystemWords(const std::error_code& Error) { return Error.message(); }
