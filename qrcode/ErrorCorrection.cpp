/*
 * Answers which symbol version holds a number of bits, and how that version divides its codewords
 * into data and error correction. The version table is the source: ChooseVersion reads capacities
 * straight from it, and GetVersionForNumber turns one row into a TVersion with four block layouts
 * and its alignment centres. ForcedVersionNumber overrides the requested number in both, so it has
 * to be set before an encoding starts and stay the same until it ends.
 */
#include "qrcode/ErrorCorrection.h"

// Zero or less means no version is forced. Each thread has its own copy, so a value set on one
// thread has no effect on encodings run on another.
thread_local std::int32_t ForcedVersionNumber = 0;

namespace {

// ISO/IEC 18004, table 9: error correction characteristics. One row per
// version, levels in the order L, M, Q, H; each cell is the EC codewords per
// block, then up to two groups (count, data codewords), fewer data first.
struct TLevelRow {
  // Shared by both groups: blocks of one version and level differ in data length, not in EC
  // length.
  std::int32_t ECCodewords;
  TECB Group1;
  TECB Group2;  // Count 0: one group only
};
struct TVersionRow {
  // Indexed by the level's ordinal, so this order and TErrorCorrectionOrdinal have to agree.
  TLevelRow Levels[4];
};

// Row 0 is version 1. The four levels of a row must come to the same total: version 5 has 108 + 26
// = 134 at L and 2 * 15 + 2 * 16 + 4 * 18 = 134 at Q. A second group holds one data codeword more
// per block than the first, which TEncoder::BlockSizes relies on when it rebuilds the split from
// totals.
constexpr TVersionRow VersionTable[40] = {
    {{{7, {1, 19}, {0, 0}}, {10, {1, 16}, {0, 0}}, {13, {1, 13}, {0, 0}}, {17, {1, 9}, {0, 0}}}},
    {{{10, {1, 34}, {0, 0}}, {16, {1, 28}, {0, 0}}, {22, {1, 22}, {0, 0}}, {28, {1, 16}, {0, 0}}}},
    {{{15, {1, 55}, {0, 0}}, {26, {1, 44}, {0, 0}}, {18, {2, 17}, {0, 0}}, {22, {2, 13}, {0, 0}}}},
    {{{20, {1, 80}, {0, 0}}, {18, {2, 32}, {0, 0}}, {26, {2, 24}, {0, 0}}, {16, {4, 9}, {0, 0}}}},
    {{{26, {1, 108}, {0, 0}}, {24, {2, 43}, {0, 0}}, {18, {2, 15}, {2, 16}}, {22, {2, 11}, {2, 12}}}},
    {{{18, {2, 68}, {0, 0}}, {16, {4, 27}, {0, 0}}, {24, {4, 19}, {0, 0}}, {28, {4, 15}, {0, 0}}}},
    {{{20, {2, 78}, {0, 0}}, {18, {4, 31}, {0, 0}}, {18, {2, 14}, {4, 15}}, {26, {4, 13}, {1, 14}}}},
    {{{24, {2, 97}, {0, 0}}, {22, {2, 38}, {2, 39}}, {22, {4, 18}, {2, 19}}, {26, {4, 14}, {2, 15}}}},
    {{{30, {2, 116}, {0, 0}}, {22, {3, 36}, {2, 37}}, {20, {4, 16}, {4, 17}}, {24, {4, 12}, {4, 13}}}},
    {{{18, {2, 68}, {2, 69}}, {26, {4, 43}, {1, 44}}, {24, {6, 19}, {2, 20}}, {28, {6, 15}, {2, 16}}}},
    {{{20, {4, 81}, {0, 0}}, {30, {1, 50}, {4, 51}}, {28, {4, 22}, {4, 23}}, {24, {3, 12}, {8, 13}}}},
    {{{24, {2, 92}, {2, 93}}, {22, {6, 36}, {2, 37}}, {26, {4, 20}, {6, 21}}, {28, {7, 14}, {4, 15}}}},
    {{{26, {4, 107}, {0, 0}}, {22, {8, 37}, {1, 38}}, {24, {8, 20}, {4, 21}}, {22, {12, 11}, {4, 12}}}},
    {{{30, {3, 115}, {1, 116}}, {24, {4, 40}, {5, 41}}, {20, {11, 16}, {5, 17}}, {24, {11, 12}, {5, 13}}}},
    {{{22, {5, 87}, {1, 88}}, {24, {5, 41}, {5, 42}}, {30, {5, 24}, {7, 25}}, {24, {11, 12}, {7, 13}}}},
    {{{24, {5, 98}, {1, 99}}, {28, {7, 45}, {3, 46}}, {24, {15, 19}, {2, 20}}, {30, {3, 15}, {13, 16}}}},
    {{{28, {1, 107}, {5, 108}}, {28, {10, 46}, {1, 47}}, {28, {1, 22}, {15, 23}}, {28, {2, 14}, {17, 15}}}},
    {{{30, {5, 120}, {1, 121}}, {26, {9, 43}, {4, 44}}, {28, {17, 22}, {1, 23}}, {28, {2, 14}, {19, 15}}}},
    {{{28, {3, 113}, {4, 114}}, {26, {3, 44}, {11, 45}}, {26, {17, 21}, {4, 22}}, {26, {9, 13}, {16, 14}}}},
    {{{28, {3, 107}, {5, 108}}, {26, {3, 41}, {13, 42}}, {30, {15, 24}, {5, 25}}, {28, {15, 15}, {10, 16}}}},
    {{{28, {4, 116}, {4, 117}}, {26, {17, 42}, {0, 0}}, {28, {17, 22}, {6, 23}}, {30, {19, 16}, {6, 17}}}},
    {{{28, {2, 111}, {7, 112}}, {28, {17, 46}, {0, 0}}, {30, {7, 24}, {16, 25}}, {24, {34, 13}, {0, 0}}}},
    {{{30, {4, 121}, {5, 122}}, {28, {4, 47}, {14, 48}}, {30, {11, 24}, {14, 25}}, {30, {16, 15}, {14, 16}}}},
    {{{30, {6, 117}, {4, 118}}, {28, {6, 45}, {14, 46}}, {30, {11, 24}, {16, 25}}, {30, {30, 16}, {2, 17}}}},
    {{{26, {8, 106}, {4, 107}}, {28, {8, 47}, {13, 48}}, {30, {7, 24}, {22, 25}}, {30, {22, 15}, {13, 16}}}},
    {{{28, {10, 114}, {2, 115}}, {28, {19, 46}, {4, 47}}, {28, {28, 22}, {6, 23}}, {30, {33, 16}, {4, 17}}}},
    {{{30, {8, 122}, {4, 123}}, {28, {22, 45}, {3, 46}}, {30, {8, 23}, {26, 24}}, {30, {12, 15}, {28, 16}}}},
    {{{30, {3, 117}, {10, 118}}, {28, {3, 45}, {23, 46}}, {30, {4, 24}, {31, 25}}, {30, {11, 15}, {31, 16}}}},
    {{{30, {7, 116}, {7, 117}}, {28, {21, 45}, {7, 46}}, {30, {1, 23}, {37, 24}}, {30, {19, 15}, {26, 16}}}},
    {{{30, {5, 115}, {10, 116}}, {28, {19, 47}, {10, 48}}, {30, {15, 24}, {25, 25}}, {30, {23, 15}, {25, 16}}}},
    {{{30, {13, 115}, {3, 116}}, {28, {2, 46}, {29, 47}}, {30, {42, 24}, {1, 25}}, {30, {23, 15}, {28, 16}}}},
    {{{30, {17, 115}, {0, 0}}, {28, {10, 46}, {23, 47}}, {30, {10, 24}, {35, 25}}, {30, {19, 15}, {35, 16}}}},
    {{{30, {17, 115}, {1, 116}}, {28, {14, 46}, {21, 47}}, {30, {29, 24}, {19, 25}}, {30, {11, 15}, {46, 16}}}},
    {{{30, {13, 115}, {6, 116}}, {28, {14, 46}, {23, 47}}, {30, {44, 24}, {7, 25}}, {30, {59, 16}, {1, 17}}}},
    {{{30, {12, 121}, {7, 122}}, {28, {12, 47}, {26, 48}}, {30, {39, 24}, {14, 25}}, {30, {22, 15}, {41, 16}}}},
    {{{30, {6, 121}, {14, 122}}, {28, {6, 47}, {34, 48}}, {30, {46, 24}, {10, 25}}, {30, {2, 15}, {64, 16}}}},
    {{{30, {17, 122}, {4, 123}}, {28, {29, 46}, {14, 47}}, {30, {49, 24}, {10, 25}}, {30, {24, 15}, {46, 16}}}},
    {{{30, {4, 122}, {18, 123}}, {28, {13, 46}, {32, 47}}, {30, {48, 24}, {14, 25}}, {30, {42, 15}, {32, 16}}}},
    {{{30, {20, 117}, {4, 118}}, {28, {40, 47}, {7, 48}}, {30, {43, 24}, {22, 25}}, {30, {10, 15}, {67, 16}}}},
    {{{30, {19, 118}, {6, 119}}, {28, {18, 47}, {31, 48}}, {30, {34, 24}, {34, 25}}, {30, {20, 15}, {61, 16}}}},
};

// ISO/IEC 18004, Annex E, table E.1: row/column coordinates of the
// alignment pattern centres; -1 beyond the version's count.
constexpr std::int32_t AlignmentCenterTable[40][7] = {
    {-1, -1, -1, -1, -1, -1, -1},   {6, 18, -1, -1, -1, -1, -1},    {6, 22, -1, -1, -1, -1, -1},
    {6, 26, -1, -1, -1, -1, -1},    {6, 30, -1, -1, -1, -1, -1},    {6, 34, -1, -1, -1, -1, -1},
    {6, 22, 38, -1, -1, -1, -1},    {6, 24, 42, -1, -1, -1, -1},    {6, 26, 46, -1, -1, -1, -1},
    {6, 28, 50, -1, -1, -1, -1},    {6, 30, 54, -1, -1, -1, -1},    {6, 32, 58, -1, -1, -1, -1},
    {6, 34, 62, -1, -1, -1, -1},    {6, 26, 46, 66, -1, -1, -1},    {6, 26, 48, 70, -1, -1, -1},
    {6, 26, 50, 74, -1, -1, -1},    {6, 30, 54, 78, -1, -1, -1},    {6, 30, 56, 82, -1, -1, -1},
    {6, 30, 58, 86, -1, -1, -1},    {6, 34, 62, 90, -1, -1, -1},    {6, 28, 50, 72, 94, -1, -1},
    {6, 26, 50, 74, 98, -1, -1},    {6, 30, 54, 78, 102, -1, -1},   {6, 28, 54, 80, 106, -1, -1},
    {6, 32, 58, 84, 110, -1, -1},   {6, 30, 58, 86, 114, -1, -1},   {6, 34, 62, 90, 118, -1, -1},
    {6, 26, 50, 74, 98, 122, -1},   {6, 30, 54, 78, 102, 126, -1},  {6, 26, 52, 78, 104, 130, -1},
    {6, 30, 56, 82, 108, 134, -1},  {6, 34, 60, 86, 112, 138, -1},  {6, 30, 58, 86, 114, 142, -1},
    {6, 34, 62, 90, 118, 146, -1},  {6, 30, 54, 78, 102, 126, 150}, {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158}, {6, 32, 58, 84, 110, 136, 162}, {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
};

// N < 7 is tested first because versions 35 to 40 fill the whole row and have no -1 to stop at.
// Version 7 gives 3, version 1 gives 0. Version must be 1 to 40.
constexpr std::size_t AlignmentCount(std::int32_t Version) {
  std::size_t N = 0;
  while (N < 7 && AlignmentCenterTable[Version - 1][N] >= 0) ++N;
  return N;
}

// An empty second group is left out, so that FGroupCount is 1 and not 2 with a zero group.
TECBlocks MakeLayout(const TLevelRow& Row) {
  if (Row.Group2.Count == 0) return TECBlocks(Row.ECCodewords, Row.Group1);
  return TECBlocks(Row.ECCodewords, Row.Group1, Row.Group2);
}

}  // namespace

// The span points into the constant table and so stays valid for the whole run. It is empty for a
// number outside 1 to 40 and also for version 1, which has no alignment patterns.
std::span<const std::int32_t> AlignmentPatternCentersFor(std::int32_t Version) {
  if (Version < 1 || Version > 40) return {};
  return {AlignmentCenterTable[Version - 1], AlignmentCount(Version)};
}

void TErrorCorrectionLevel::SetOrdinal(TErrorCorrectionOrdinal Value) {
  // ISO/IEC 18004, table 12: error correction level indicators.
  static constexpr std::int32_t Indicator[4] = {1, 0, 3, 2};
  // A value past ecoH becomes ecoH, which keeps the index within the four indicators. FBits is
  // derived from the ordinal and must change with it; Q, ordinal 2, has indicator 3.
  FOrdinal = Value <= ecoH ? Value : ecoH;
  FBits = Indicator[FOrdinal];
}

void TErrorCorrectionLevel::Assign(const TErrorCorrectionLevel& Source) {
  FBits = Source.FBits;
  FOrdinal = Source.FOrdinal;
}

TECBlocks::TECBlocks(std::int32_t ECCodewordsPerBlock, TECB ECBlocks)
    : FECCodewordsPerBlock(ECCodewordsPerBlock), FGroups{ECBlocks, TECB{0, 0}}, FGroupCount(1) {}

TECBlocks::TECBlocks(std::int32_t ECCodewordsPerBlock, TECB ECBlocks1, TECB ECBlocks2)
    : FECCodewordsPerBlock(ECCodewordsPerBlock), FGroups{ECBlocks1, ECBlocks2}, FGroupCount(2) {}

std::int32_t TECBlocks::GetNumBlocks() const {
  std::int32_t Total = 0;
  for (const TECB& Group : GetECBlocks()) Total += Group.Count;
  return Total;
}

TVersion::TVersion(std::int32_t VersionNumber, std::span<const std::int32_t> AlignmentPatternCenters,
                   const TECBlocks& ECBlocks1, const TECBlocks& ECBlocks2, const TECBlocks& ECBlocks3,
                   const TECBlocks& ECBlocks4)
    : FVersionNumber(VersionNumber),
      FAlignmentPatternCenters(AlignmentPatternCenters.begin(), AlignmentPatternCenters.end()),
      FECBlocks{ECBlocks1, ECBlocks2, ECBlocks3, ECBlocks4},
      FTotalCodewords(0),
      FECCodewords(ECBlocks1.GetECCodewordsPerBlock()) {
  // Level L alone gives the total, as all four levels of a version share it. Version 1: 1 * (19 +
  // 7) = 26.
  for (const TECB& Group : ECBlocks1.GetECBlocks())
    FTotalCodewords += Group.Count * (Group.DataCodewords + FECCodewords);
}

std::unique_ptr<TVersion> TVersion::GetVersionForNumber(std::int32_t VersionNum) {
  // The replacement comes before the range check, so a forced number above 40 gives null whatever
  // was asked for. Callers have to test the result.
  if (ForcedVersionNumber > 0) VersionNum = ForcedVersionNumber;
  if (VersionNum < 1 || VersionNum > 40) return nullptr;
  const TVersionRow& Row = VersionTable[VersionNum - 1];
  return std::make_unique<TVersion>(VersionNum, AlignmentPatternCentersFor(VersionNum), MakeLayout(Row.Levels[0]),
                                    MakeLayout(Row.Levels[1]), MakeLayout(Row.Levels[2]), MakeLayout(Row.Levels[3]));
}

// Capacity grows with the version, so the first row that is large enough is the smallest version.
// For 153 bits at level L, 20 bytes are needed: version 1 holds 19, version 2 holds 34, and
// version 2 is returned.
std::unique_ptr<TVersion> TVersion::ChooseVersion(std::int32_t NumInputBits, const TErrorCorrectionLevel& ecLevel) {
  // Rounds up to whole codewords; the sum is made in 64 bits because adding 7 to a count near the
  // int32 limit would overflow.
  const std::int32_t NumInputBytes = static_cast<std::int32_t>((static_cast<std::int64_t>(NumInputBits) + 7) / 8);
  for (std::int32_t VersionNum = 1; VersionNum <= 40; ++VersionNum) {
    // The lookup's rule (a forced version replaces every number), read from
    // the table without building the versions that do not fit.
    const std::int32_t Looked = ForcedVersionNumber > 0 ? ForcedVersionNumber : VersionNum;
    // Only a forced number above 40 leaves a lookup empty; nothing can fit then.
    if (Looked < 1 || Looked > 40) return nullptr;
    const TLevelRow& Row = VersionTable[Looked - 1].Levels[ecLevel.Ordinal()];
    // Data codewords only, since EC codewords are no room for input. A missing second group adds
    // 0.
    const std::int32_t Capacity =
        Row.Group1.Count * Row.Group1.DataCodewords + Row.Group2.Count * Row.Group2.DataCodewords;
    // GetVersionForNumber applies the forced number again, so the object matches the row just
    // tested.
    if (Capacity >= NumInputBytes) return GetVersionForNumber(VersionNum);
    if (ForcedVersionNumber > 0) return nullptr;  // every further try is the same version
  }
  // Even version 40 is too small, which at level L means more than 19 * 118 + 6 * 119 = 2956
  // bytes.
  return nullptr;
}
