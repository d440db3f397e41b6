/*
 * Walks the bytes once for each of three layouts and accepts them when one walk reaches the end.
 * The Shift JIS and Big5 walks share one loop and differ only in the byte tests handed to it,
 * while UTF-8 goes through the codec's decoder.
 */
#include "text/ReaderGuess.h"

#include <cstddef>
#include <cstdint>

#include "text/TextCodec.h"

namespace {

using TByteTest = bool (*)(std::uint8_t);

bool Ascii(std::uint8_t B) { return B < 0x80; }

// Walks Bytes as a set of single bytes and two-byte pairs: false at the
// first byte that is neither a single nor a lead with a trail after it.
bool WholePairs(std::string_view Bytes, TByteTest Single, TByteTest Lead, TByteTest Trail) {
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    const auto B = static_cast<std::uint8_t>(Bytes[I]);
    if (Single(B)) continue;
    // The length is checked before the trail is read, so a lead as the last byte fails.
    if (!Lead(B) || I + 1 >= Bytes.size() || !Trail(static_cast<std::uint8_t>(Bytes[I + 1]))) return false;
    ++I;
  }
  return true;
}

bool WholeShiftJIS(std::string_view Bytes) {
  return WholePairs(
      Bytes, [](std::uint8_t B) { return Ascii(B) || (B >= 0xA1 && B <= 0xDF); },
      [](std::uint8_t B) { return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xEF); },
      [](std::uint8_t B) { return B >= 0x40 && B <= 0xFC && B != 0x7F; });
}

bool WholeBig5(std::string_view Bytes) {
  return WholePairs(
      Bytes, Ascii, [](std::uint8_t B) { return B >= 0xA1 && B <= 0xF9; },
      [](std::uint8_t B) { return (B >= 0x40 && B <= 0x7E) || (B >= 0xA1 && B <= 0xFE); });
}

bool WholeUTF8(std::string_view Bytes) {
  char32_t CodePoint;
  std::size_t Length;
  // Length is set by the decoder on success, before this step reads it.
  for (std::size_t I = 0; I < Bytes.size(); I += Length)
    if (!DecodeUTF8Sequence(Bytes, I, CodePoint, Length)) return false;
  return true;
}

}  // namespace

bool ReadersMayTakeAsMultiByte(std::string_view Bytes) {
  bool High = false;
  for (char C : Bytes) High = High || !Ascii(static_cast<std::uint8_t>(C));
  // Empty or plain ASCII input passes all three walks, so High must turn it down.
  return High && (WholeShiftJIS(Bytes) || WholeBig5(Bytes) || WholeUTF8(Bytes));
}
