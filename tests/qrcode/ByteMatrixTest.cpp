/*
 * Checks the matrix that holds one byte per module. Integers are cut to their low byte when
 * stored, so -1 and 255 both read back as empty. Get and the setters take the column first, while
 * GetArray is indexed by row first. Sides above 177 are refused by an exception.
 */
#include <gtest/gtest.h>

#include "qrcode/ByteMatrix.h"

TEST(ByteMatrix, CellValues) {
  TByteMatrix M(21, 21);
  for (int Y = 0; Y < 21; ++Y)
    for (int X = 0; X < 21; ++X) ASSERT_EQ(M.Get(X, Y), CellLight);
  struct TCase {
    const char* Why;
    int Stored;
    int Read;
  };
  const TCase Cases[] = {{"-1 is empty", -1, CellEmpty},
                         {"255 is empty", 255, CellEmpty},
                         {"256 keeps its low byte", 256, CellLight},
                         {"1 is dark", 1, CellDark},
                         {"other bytes read back", 7, 7}};
  for (const TCase& C : Cases) {
    M.SetInteger(3, 5, C.Stored);
    EXPECT_EQ(M.Get(3, 5), C.Read) << C.Why;
  }
  M.SetBoolean(4, 5, true);
  EXPECT_EQ(M.GetArray()[5][4], 1);  // rows first
}

TEST(ByteMatrix, SideLimit) {
  EXPECT_NO_THROW(TByteMatrix(177, 177));
  // One side of 178 is enough for refusal, so width and height are each held to 177.
  for (auto [W, H] : {std::pair{178, 21}, std::pair{21, 178}}) {
    try {
      TByteMatrix(W, H);
      ADD_FAILURE() << W << " x " << H << " accepted";
    } catch (const EQRMatrixTooLarge& E) {
      EXPECT_STREQ(E.what(), "Trying to store too many bytes");
    }
  }
}

TEST(ByteMatrix, ClearHashAndAssign) {
  TByteMatrix M(21, 21);
  EXPECT_EQ(M.Hash(), std::string(21, 'A'));
  M.Clear(255);
  EXPECT_EQ(M.Hash(), std::string(21, 'Z'));  // 21 * 255 = 5355, mod 26 = 25
  EXPECT_EQ(M.Get(20, 20), CellEmpty);
  M.Clear(1);
  EXPECT_EQ(M.Get(0, 0), CellDark);

  TByteMatrix Source(25, 25);
  Source.SetBoolean(24, 24, true);
  M.Assign(Source);
  EXPECT_EQ(M.Width(), 25);
  EXPECT_EQ(M.Height(), 25);
  EXPECT_EQ(M.Hash(), Source.Hash());
  // Writing to each matrix after the assignment shows that the two share no storage.
  M.SetBoolean(0, 0, true);
  Source.SetBoolean(1, 1, true);
  EXPECT_EQ(Source.Get(0, 0), CellLight);
  EXPECT_EQ(M.Get(1, 1), CellLight);
}
