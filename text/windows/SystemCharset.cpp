// Character sets through the system's code pages.

#include <windows.h>

#include "text/SystemCharset.h"

std::optional<std::u16string> SystemCharsetToUTF16(const TSystemCharset& Charset, std::string_view Bytes) {
  if (!SystemConverts(Charset)) return std::nullopt;
  // MultiByteToWideChar fails on a length of 0, so empty input is answered before it.
  if (Bytes.empty()) return std::u16string();
  const int Length = static_cast<int>(Bytes.size());
  // Without a buffer the call only counts the code units; an invalid sequence gives 0.
  const int Size = MultiByteToWideChar(Charset.CodePage, MB_ERR_INVALID_CHARS, Bytes.data(), Length, nullptr, 0);
  if (Size <= 0) return std::nullopt;
  std::u16string Text(static_cast<std::size_t>(Size), u'\0');
  MultiByteToWideChar(Charset.CodePage, MB_ERR_INVALID_CHARS, Bytes.data(), Length,
                      reinterpret_cast<wchar_t*>(Text.data()), Size);
  return Text;
}

bool SystemConverts(const TSystemCharset& Charset) {
  // Windows reads 0 as CP_ACP, the machine's own ANSI code page, so 0 is ruled out first.
  return Charset.CodePage != 0 && IsValidCodePage(Charset.CodePage) != 0;
}
