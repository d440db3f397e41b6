/*
 * Converts UTF-16 to the system's ANSI code page in two passes, one for the size and one for the
 * bytes.
 */
#include "cad/AnsiText.h"

#include <windows.h>

std::string ToAnsi(const std::u16string& Text) {
  // WideCharToMultiByte treats a length of zero as an error, so empty text must not reach it.
  if (Text.empty()) return {};
  const auto* Wide = reinterpret_cast<const wchar_t*>(Text.data());
  const int Length = static_cast<int>(Text.size());
  const int Size = WideCharToMultiByte(CP_ACP, 0, Wide, Length, nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CP_ACP, 0, Wide, Length, Out.data(), Size, nullptr, nullptr);
  return Out;
}
