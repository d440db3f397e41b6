// Shift JIS through the system's code page 932, without best-fit look-alikes.

#include <windows.h>

#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

TShiftJISResult UTF16ToShiftJIS(const std::u16string& Text) {
  TShiftJISResult Result{{}, true};
  // Character by character, so that the bytes stop before the first
  // character code page 932 cannot hold (no best-fit look-alikes).
  for (std::size_t I = 0; I < Text.size();) {
    const int Units = static_cast<int>(CharacterUnits(Text, I));
    char Bytes[8];
    BOOL Lossy = FALSE;
    const int Length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(Text.data() + I),
                                           Units, Bytes, sizeof Bytes, nullptr, &Lossy);
    if (Length <= 0 || Lossy) {
      Result.Complete = false;
      return Result;
    }
    Result.Bytes.append(Bytes, static_cast<std::size_t>(Length));
    I += static_cast<std::size_t>(Units);
  }
  return Result;
}

std::optional<std::u16string> ShiftJISToUTF16(std::string_view Bytes) {
  if (Bytes.empty()) return std::u16string();
  const int Length = static_cast<int>(Bytes.size());
  const int Size = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, Bytes.data(), Length, nullptr, 0);
  if (Size <= 0) return std::nullopt;
  std::u16string Text(static_cast<std::size_t>(Size), u'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, Bytes.data(), Length, reinterpret_cast<wchar_t*>(Text.data()), Size);
  return Text;
}
