/*
 * Works in two passes, and their order matters: one byte of 0x80-0x9F anywhere settles the answer
 * before the second pass can reject a byte for its neighbours.
 */
#include "text/ShiftJIS.h"

namespace {

bool IsHalfWidthKatakana(unsigned char B) { return B >= 0xA1 && B <= 0xDF; }
// Setting bit 0x20 folds capitals onto small letters: 0x41 becomes 0x61.
bool IsLatinLetter(unsigned char B) { return (B | 0x20) >= 'a' && (B | 0x20) <= 'z'; }

}  // namespace

bool LooksLikeShiftJIS(std::string_view Bytes) {
  const auto At = [&](std::size_t I) { return static_cast<unsigned char>(Bytes[I]); };
  for (std::size_t I = 0; I < Bytes.size(); ++I)
    if (At(I) >= 0x80 && At(I) <= 0x9F) return true;
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    if (At(I) < 0x80) continue;
    // A first byte of 0xE0-0xFC, or 0xA0.
    if (!IsHalfWidthKatakana(At(I))) return false;
    const bool Before = I > 0, After = I + 1 < Bytes.size();
    if (!(Before && IsHalfWidthKatakana(At(I - 1))) && !(After && IsHalfWidthKatakana(At(I + 1)))) return false;
    if ((Before && IsLatinLetter(At(I - 1))) || (After && IsLatinLetter(At(I + 1)))) return false;
  }
  // Bytes all below 0x80 get here too.
  return true;
}
