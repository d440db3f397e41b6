#pragma once
// Error-correction levels, the forty symbol versions with their block
// structure, and the version lookup that honours ForcedVersionNumber.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qrcode/SymbolGeometry.h"

// Used directly as an index into per-level tables.
enum TErrorCorrectionOrdinal : std::uint8_t { ecoL = 0, ecoM = 1, ecoQ = 2, ecoH = 3 };

// Version override: 0 (or less) lets the encoder choose, 1..40 makes every
// version lookup yield that version, above 40 makes every lookup yield none.
// Written by the window before each symbol; never reset by the library. Each
// thread has its own, so that threads encoding side by side never steer
// each other's lookups.
extern thread_local std::int32_t ForcedVersionNumber;

// The one way to change ForcedVersionNumber for a while: sets it (or keeps
// it, without a version) and puts the previous value back when the scope
// ends, also when an exception passes.
class TForcedVersionScope {
 public:
  TForcedVersionScope() : FSaved(ForcedVersionNumber) {}
  explicit TForcedVersionScope(std::int32_t Version) : FSaved(ForcedVersionNumber) { ForcedVersionNumber = Version; }
  ~TForcedVersionScope() { ForcedVersionNumber = FSaved; }
  TForcedVersionScope(const TForcedVersionScope&) = delete;
  TForcedVersionScope& operator=(const TForcedVersionScope&) = delete;

 private:
  std::int32_t FSaved;
};

class TErrorCorrectionLevel {
 public:
  // A fresh level holds zero in both fields (ecoL with bits 0); users set
  // Ordinal or Assign before use.
  TErrorCorrectionLevel() = default;

  TErrorCorrectionOrdinal Ordinal() const { return FOrdinal; }
  // Stores the ordinal and its two-bit format indicator (L 1, M 0, Q 3, H 2).
  // An ordinal above ecoH is taken as ecoH, so that layout and format
  // information always agree.
  void SetOrdinal(TErrorCorrectionOrdinal Value);
  std::int32_t Bits() const { return FBits; }
  void Assign(const TErrorCorrectionLevel& Source);

 private:
  std::int32_t FBits = 0;
  TErrorCorrectionOrdinal FOrdinal = ecoL;
};

// One group of equal blocks.
struct TECB {
  std::int32_t Count;
  std::int32_t DataCodewords;
};
using TECBArray = std::span<const TECB>;

// Block layout of one version at one level: one or two groups, the group
// with fewer data codewords first. Holds its groups by value.
class TECBlocks {
 public:
  TECBlocks() = default;
  TECBlocks(std::int32_t ECCodewordsPerBlock, TECB ECBlocks);
  TECBlocks(std::int32_t ECCodewordsPerBlock, TECB ECBlocks1, TECB ECBlocks2);

  std::int32_t GetECCodewordsPerBlock() const { return FECCodewordsPerBlock; }
  TECBArray GetECBlocks() const { return TECBArray(FGroups.data(), static_cast<std::size_t>(FGroupCount)); }
  std::int32_t GetNumBlocks() const;
  std::int32_t GetTotalECCodewords() const { return FECCodewordsPerBlock * GetNumBlocks(); }

 private:
  std::int32_t FECCodewordsPerBlock = 0;
  std::array<TECB, 2> FGroups{};
  std::int32_t FGroupCount = 0;
};

// One symbol version. Owns its four layouts (by value); every version
// handed out by GetVersionForNumber or ChooseVersion belongs to the caller.
class TVersion {
 public:
  // Copies AlignmentPatternCenters.
  TVersion(std::int32_t VersionNumber, std::span<const std::int32_t> AlignmentPatternCenters,
           const TECBlocks& ECBlocks1, const TECBlocks& ECBlocks2, const TECBlocks& ECBlocks3,
           const TECBlocks& ECBlocks4);

  std::int32_t VersionNumber() const { return FVersionNumber; }
  std::span<const std::int32_t> AlignmentPatternCenters() const { return FAlignmentPatternCenters; }
  std::int32_t GetTotalCodewords() const { return FTotalCodewords; }
  // The layout at index Ordinal; the level must be ecoL..ecoH.
  const TECBlocks& GetECBlocksForLevel(TErrorCorrectionOrdinal Ordinal) const { return FECBlocks[Ordinal]; }
  const TECBlocks& GetECBlocksForLevel(const TErrorCorrectionLevel& ECLevel) const {
    return GetECBlocksForLevel(ECLevel.Ordinal());
  }
  // Modules per side.
  std::int32_t GetDimensionForVersion() const { return SideOfVersion(FVersionNumber); }

  // A new version for VersionNum (replaced by ForcedVersionNumber when that
  // is above 0), or null when the number is outside 1..40. Raises nothing.
  static std::unique_ptr<TVersion> GetVersionForNumber(std::int32_t VersionNum);
  // The smallest version (through GetVersionForNumber, so a forced version
  // is the only candidate) whose data capacity at ecLevel holds
  // ceil(NumInputBits / 8) bytes; null when none does.
  static std::unique_ptr<TVersion> ChooseVersion(std::int32_t NumInputBits, const TErrorCorrectionLevel& ecLevel);

 private:
  std::int32_t FVersionNumber;
  std::vector<std::int32_t> FAlignmentPatternCenters;
  std::array<TECBlocks, 4> FECBlocks;
  std::int32_t FTotalCodewords;
  std::int32_t FECCodewords;
};

// Alignment pattern centre coordinates of Version (1..40; empty for 1 and
// for numbers outside the range).
std::span<const std::int32_t> AlignmentPatternCentersFor(std::int32_t Version);
