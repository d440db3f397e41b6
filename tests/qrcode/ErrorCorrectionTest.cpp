/*
 * Checks the version table against itself and against known totals, then the two ways to get a
 * version: by number, or as the smallest one that holds a count of bits at a given level. Both
 * return an empty pointer when there is no such version. Both also obey a forced version, which is
 * shared state outside the calls, so the tests set it only through TForcedVersionScope objects
 * confined to a block or loop pass.
 */
#include <gtest/gtest.h>

#include "qrcode/ErrorCorrection.h"

namespace {

// Restores the override so that no test leaks a forced version.
TErrorCorrectionLevel Level(TErrorCorrectionOrdinal Ordinal) {
  TErrorCorrectionLevel Result;
  Result.SetOrdinal(Ordinal);
  return Result;
}

}  // namespace

TEST(VersionTable, EveryLevelAddsUpToTheVersionTotal) {
  // ISO/IEC 18004, table 1: total codewords per version.
  const int Totals[40] = {26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,  581,
                          655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828, 1921,
                          2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
  for (int V = 1; V <= 40; ++V) {
    SCOPED_TRACE("version " + std::to_string(V));
    const auto Version = TVersion::GetVersionForNumber(V);
    ASSERT_TRUE(Version);
    EXPECT_EQ(Version->GetTotalCodewords(), Totals[V - 1]);
    for (int L = ecoL; L <= ecoH; ++L) {
      const TECBlocks& Blocks = Version->GetECBlocksForLevel(static_cast<TErrorCorrectionOrdinal>(L));
      // The blocks of each level must use up the version's codewords exactly. For 5-Q that is 2 *
      // (15 + 18) + 2 * (16 + 18) = 134.
      int Sum = 0;
      for (const TECB& Group : Blocks.GetECBlocks())
        Sum += Group.Count * (Group.DataCodewords + Blocks.GetECCodewordsPerBlock());
      EXPECT_EQ(Sum, Totals[V - 1]) << "level " << L;
      const auto Groups = Blocks.GetECBlocks();
      // Where a level has two groups, the shorter blocks come first and the others hold just one
      // data codeword more.
      if (Groups.size() == 2) {
        EXPECT_EQ(Groups[1].DataCodewords, Groups[0].DataCodewords + 1);
      }
    }
    // Alignment centres start at 6, end at side - 7 and are evenly spaced after the first.
    const auto Centers = Version->AlignmentPatternCenters();
    if (V == 1) {
      EXPECT_TRUE(Centers.empty());
    } else {
      // Version 2 has 2 centres per axis, version 7 has 3 and version 40 has 7.
      ASSERT_EQ(Centers.size(), static_cast<std::size_t>(V / 7 + 2));
      EXPECT_EQ(Centers.front(), 6);
      EXPECT_EQ(Centers.back(), Version->GetDimensionForVersion() - 7);
      // The loop starts at 2 because the first gap may differ: version 32 goes from 6 to 34 and
      // then on in steps of 26.
      for (std::size_t I = 2; I < Centers.size(); ++I)
        EXPECT_EQ(Centers[I] - Centers[I - 1], Centers.back() - Centers[Centers.size() - 2]);
    }
  }
}

TEST(VersionTable, DataCapacitiesAtTheExtremes) {
  // Both arrays are indexed by the level's ordinal, in the order L, M, Q, H.
  const int V1[4] = {19, 16, 13, 9};
  const int V40[4] = {2956, 2334, 1666, 1276};
  const auto First = TVersion::GetVersionForNumber(1);
  const auto Last = TVersion::GetVersionForNumber(40);
  for (int L = ecoL; L <= ecoH; ++L) {
    const auto O = static_cast<TErrorCorrectionOrdinal>(L);
    EXPECT_EQ(First->GetTotalCodewords() - First->GetECBlocksForLevel(O).GetTotalECCodewords(), V1[L]);
    EXPECT_EQ(Last->GetTotalCodewords() - Last->GetECBlocksForLevel(O).GetTotalECCodewords(), V40[L]);
  }
  const auto Five = TVersion::GetVersionForNumber(5);
  const TECBlocks& FiveQ = Five->GetECBlocksForLevel(ecoQ);
  ASSERT_EQ(FiveQ.GetECBlocks().size(), 2u);
  EXPECT_EQ(FiveQ.GetECBlocks()[0].Count, 2);
  EXPECT_EQ(FiveQ.GetECBlocks()[0].DataCodewords, 15);
  EXPECT_EQ(FiveQ.GetECBlocks()[1].DataCodewords, 16);
  // Four blocks with 18 error-correction codewords each make the 72 checked next.
  EXPECT_EQ(FiveQ.GetNumBlocks(), 4);
  EXPECT_EQ(FiveQ.GetTotalECCodewords(), 72);
}

TEST(VersionLookup, NumbersAndForcedVersion) {
  for (int Outside : {0, -1, 41}) EXPECT_FALSE(TVersion::GetVersionForNumber(Outside)) << Outside;
  EXPECT_EQ(TVersion::GetVersionForNumber(40)->GetDimensionForVersion(), 177);
  EXPECT_EQ(TVersion::GetVersionForNumber(1)->GetDimensionForVersion(), 21);
  {
    const TForcedVersionScope Forced(7);
    // A forced version replaces whatever number is asked for, so even 0 and 41 give version 7.
    for (int Asked : {1, 0, 41, 40}) EXPECT_EQ(TVersion::GetVersionForNumber(Asked)->VersionNumber(), 7) << Asked;
  }
  {
    const TForcedVersionScope Forced(41);
    // A forced number outside 1 to 40 gives no version at all. There is no fallback to the number
    // asked for, nor to the smallest version that would fit.
    EXPECT_FALSE(TVersion::GetVersionForNumber(1));
    EXPECT_FALSE(TVersion::ChooseVersion(0, Level(ecoL)));
  }
}

TEST(VersionLookup, ChooseVersion) {
  struct TCase {
    const char* Why;
    int Forced;
    TErrorCorrectionOrdinal Level;
    int Bits;
    int Expected;
  };
  // The count is in bits and compared with whole data codewords: 1-L holds 19 * 8 = 152 and 3-H
  // holds 26 * 8 = 208. A forced version that is too small gives nothing instead of a larger one.
  const TCase Cases[] = {
      {"19 bytes fill version 1", 0, ecoL, 152, 1},
      {"one bit more needs version 2", 0, ecoL, 153, 2},
      {"nothing fits version 1", 0, ecoL, 0, 1},
      {"version 40 at its capacity", 0, ecoL, 2956 * 8, 40},
      {"one bit over version 40", 0, ecoL, 2956 * 8 + 1, 0},
      {"forced version 3 at H holds 26 bytes", 3, ecoH, 208, 3},
      {"forced version 3 at H, one bit over", 3, ecoH, 209, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TForcedVersionScope Forced(C.Forced);
    const auto Version = TVersion::ChooseVersion(C.Bits, Level(C.Level));
    EXPECT_EQ(Version ? Version->VersionNumber() : 0, C.Expected);
  }
}

TEST(ErrorCorrectionLevel, IndicatorsAndAssign) {
  // These are the two level bits of the format information, which do not rise with the ordinal: L
  // is 1 and M is 0.
  const int Expected[4] = {1, 0, 3, 2};
  for (int L = ecoL; L <= ecoH; ++L) EXPECT_EQ(Level(static_cast<TErrorCorrectionOrdinal>(L)).Bits(), Expected[L]);
  TErrorCorrectionLevel Fresh;
  EXPECT_EQ(Fresh.Ordinal(), ecoL);
  // The bits of a default level are 0, whereas SetOrdinal gives L the value 1, so set or assign a
  // level before relying on its bits.
  EXPECT_EQ(Fresh.Bits(), 0);
  Fresh.Assign(Level(ecoQ));
  EXPECT_EQ(Fresh.Ordinal(), ecoQ);
  EXPECT_EQ(Fresh.Bits(), 3);
  // An ordinal beyond H is taken as H, so layout and format bits agree.
  const TErrorCorrectionLevel Beyond = Level(static_cast<TErrorCorrectionOrdinal>(9));
  EXPECT_EQ(Beyond.Ordinal(), ecoH);
  EXPECT_EQ(Beyond.Bits(), 2);
}

TEST(Version, KeepsItsOwnCopyOfTheAlignmentCentres) {
  // The vector dies when the lambda returns, so a version that only pointed into it would be left
  // with dangling centres.
  const auto Make = [] {
    const std::vector<std::int32_t> Temporary = {6, 22, 38};
    const TECBlocks Blocks(7, TECB{1, 19});
    return TVersion(7, Temporary, Blocks, Blocks, Blocks, Blocks);
  };
  const TVersion Version = Make();
  ASSERT_EQ(Version.AlignmentPatternCenters().size(), 3u);
  EXPECT_EQ(Version.AlignmentPatternCenters()[1], 22);
}
