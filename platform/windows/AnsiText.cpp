#include "platform/AnsiText.h"

#include <windows.h>

namespace {

const wchar_t* Wide(const std::u16string& Text) { return reinterpret_cast<const wchar_t*>(Text.data()); }

// Flags that refuse look-alikes; UTF-8 and UTF-7 as the ANSI code page take
// no such flags and hold every character anyway.
DWORD ExactFlags(UINT CodePage) { return CodePage == CP_UTF8 || CodePage == CP_UTF7 ? 0 : WC_NO_BEST_FIT_CHARS; }

}  // namespace

std::string ToAnsi(const std::u16string& Text) {
  if (Text.empty()) return {};
  const int Length = static_cast<int>(Text.size());
  const int Size = WideCharToMultiByte(CP_ACP, 0, Wide(Text), Length, nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CP_ACP, 0, Wide(Text), Length, Out.data(), Size, nullptr, nullptr);
  return Out;
}

std::optional<std::string> ToAnsiExact(const std::u16string& Text) {
  if (Text.empty()) return std::string();
  const UINT CodePage = GetACP();
  const int Length = static_cast<int>(Text.size());
  const bool Unicode = CodePage == CP_UTF8 || CodePage == CP_UTF7;
  BOOL Lossy = FALSE;
  const DWORD Flags = Unicode ? WC_ERR_INVALID_CHARS : ExactFlags(CodePage);
  const int Size =
      WideCharToMultiByte(CodePage, Flags, Wide(Text), Length, nullptr, 0, nullptr, Unicode ? nullptr : &Lossy);
  if (Size <= 0 || Lossy) return std::nullopt;
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CodePage, Flags, Wide(Text), Length, Out.data(), Size, nullptr, nullptr);
  return Out;
}

std::optional<std::u16string> FromAnsiExact(std::string_view Bytes) {
  if (Bytes.empty()) return std::u16string();
  const int Length = static_cast<int>(Bytes.size());
  const int Size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, Bytes.data(), Length, nullptr, 0);
  if (Size <= 0) return std::nullopt;
  std::u16string Text(static_cast<std::size_t>(Size), u'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, Bytes.data(), Length, reinterpret_cast<wchar_t*>(Text.data()),
                      Size);
  // Some code pages map several byte sequences to one character: only a
  // text that writes back to the same bytes is taken.
  const std::optional<std::string> Again = ToAnsiExact(Text);
  if (!Again || *Again != Bytes) return std::nullopt;
  return Text;
}
