#pragma once
// Numbers of the symbol's layout that the writer and the reader share.

#include <cstdint>

// ISO/IEC 18004, 5.3: a symbol of version V has 17 + 4 V modules a side.
constexpr std::int32_t SideOfVersion(std::int32_t Version) { return 17 + 4 * Version; }
// The version of a symbol Side modules wide (Side one of those sides).
constexpr std::int32_t VersionOfSide(std::int32_t Side) { return (Side - 17) / 4; }
// The quiet zone the standard asks for, in modules on each side.
inline constexpr std::int32_t StandardQuietZone = 4;

// ISO/IEC 18004, annex C: the BCH codes of the format and version information.
// Format: generator x^10 + x^8 + x^5 + x^4 + x^2 + x + 1, then the mask
// 101010000010010; version: generator x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1.
inline constexpr std::uint32_t FormatGenerator = 0x537;
inline constexpr std::uint32_t FormatMask = 0x5412;
inline constexpr std::uint32_t VersionGenerator = 0x1F25;
