#pragma once
// The standard's knowledge of the data modes, in one place for the encoder,
// the Japanese encoder and the grid reader: mode indicators, count-field
// widths, the alphanumeric alphabet and the Shift JIS ranges of kanji mode.

#include <cstdint>
#include <optional>

#include "qrcode/QRTypes.h"

// ISO/IEC 18004, table 2: mode indicators; table 3: number of bits in the
// character count indicator for versions 1-9, 10-26 and 27-40. Indexed by
// TMode (whose values are not the indicators: qmECI is 5, its indicator 7).
struct TModeRow {
  std::uint32_t Indicator;
  std::int32_t CountBits[3];
};
inline constexpr TModeRow ModeTable[10] = {
    {0x0, {0, 0, 0}},     // qmTerminator
    {0x1, {10, 12, 14}},  // qmNumeric
    {0x2, {9, 11, 13}},   // qmAlphanumeric
    {0x3, {0, 0, 0}},     // qmStructuredAppend
    {0x4, {8, 16, 16}},   // qmByte
    {0x7, {0, 0, 0}},     // qmECI
    {0x8, {8, 10, 12}},   // qmKanji
    {0x5, {0, 0, 0}},     // qmFNC1FirstPosition
    {0x9, {0, 0, 0}},     // qmFNC1SecondPosition
    {0xD, {8, 10, 12}},   // qmHanzi
};
inline constexpr std::int32_t ModeTableRows = 10;

// Table 3's column for a version: 0 for 1-9, 1 for 10-26, 2 for 27-40.
constexpr std::int32_t VersionBand(std::int32_t Version) { return Version <= 9 ? 0 : (Version <= 26 ? 1 : 2); }

// The count field's width of Mode at Version; 0 for a mode without one and
// for a byte outside the table.
constexpr std::int32_t CountBitsOf(TMode Mode, std::int32_t Version) {
  return Mode < ModeTableRows ? ModeTable[Mode].CountBits[VersionBand(Version)] : 0;
}

// The mode a 4-bit indicator stands for; nothing for an indicator no mode has.
constexpr std::optional<TMode> ModeOfIndicator(std::uint32_t Indicator) {
  for (std::int32_t M = 0; M < ModeTableRows; ++M)
    if (ModeTable[M].Indicator == Indicator) return static_cast<TMode>(M);
  return std::nullopt;
}

// ISO/IEC 18004, table 5: encoding/decoding table for alphanumeric mode,
// the character of each value 0..44.
inline constexpr char AlphanumericAlphabet[46] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// The value of each ASCII code unit, -1 for those outside the set; made
// from the alphabet, so that the two cannot disagree.
struct TAlphanumericValues {
  std::int8_t Of[128];
  constexpr TAlphanumericValues() : Of{} {
    for (std::int8_t& V : Of) V = -1;
    for (std::int8_t V = 0; V < 45; ++V) Of[static_cast<unsigned char>(AlphanumericAlphabet[V])] = V;
  }
};
inline constexpr TAlphanumericValues AlphanumericValues{};

// 0..44, or -1 for a code unit outside the set.
constexpr std::int32_t AlphanumericValueOf(char16_t Code) { return Code < 128 ? AlphanumericValues.Of[Code] : -1; }

// ISO/IEC 18004, 7.4.6 (kanji mode): the two Shift JIS ranges it holds.
constexpr bool IsKanjiCode(std::uint32_t Code) {
  return (Code >= 0x8140 && Code <= 0x9FFC) || (Code >= 0xE040 && Code <= 0xEBBF);
}
// A kanji code's 13-bit value: 0x8140 or 0xC140 subtracted, then the high
// byte times 0xC0 plus the low byte. Code must satisfy IsKanjiCode.
constexpr std::uint32_t KanjiValueOf(std::uint32_t Code) {
  const std::uint32_t Subtracted = Code - (Code <= 0x9FFC ? 0x8140 : 0xC140);
  return (Subtracted >> 8) * 0xC0 + (Subtracted & 0xFF);
}
// The Shift JIS code of a 13-bit value, the inverse of KanjiValueOf.
constexpr std::uint32_t KanjiCodeOf(std::uint32_t Value) {
  const std::uint32_t Code = ((Value / 0xC0) << 8) | (Value % 0xC0);
  return Code + (Code + 0x8140 <= 0x9FFC ? 0x8140 : 0xC140);
}

// A Shift JIS byte that starts a two-byte character.
constexpr bool IsShiftJISLeadByte(std::uint8_t Byte) {
  return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC);
}
