/*
 * Checks the record that holds an encoding's results: its starting values, the agreement between
 * numbers and matrix that IsValid asks for, the error flag raised by reading an empty cell, and
 * the copying of the level. Each test fills a fresh record through its setters.
 */
#include <gtest/gtest.h>

#include "qrcode/QRCode.h"

namespace {

TErrorCorrectionLevel LevelOf(TErrorCorrectionOrdinal Ordinal) {
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Ordinal);
  return Level;
}

}  // namespace

TEST(QRCodeRecord, NewRecord) {
  TQRCode Record;
  EXPECT_FALSE(Record.IsValid());
  EXPECT_EQ(Record.MaskPattern(), -1);
  EXPECT_EQ(Record.Mode(), qmTerminator);
  EXPECT_FALSE(Record.QRCodeError());
  for (int Mask : {-1, 8}) EXPECT_FALSE(TQRCode::IsValidMaskPattern(Mask));
  for (int Mask : {0, 7}) EXPECT_TRUE(TQRCode::IsValidMaskPattern(Mask));
}

TEST(QRCodeRecord, Validity) {
  TQRCode Record;
  Record.SetECLevel(LevelOf(ecoM));
  Record.SetAll(1, 26, 19, 1, 7, 21);
  Record.SetMaskPattern(0);
  Record.SetMatrix(std::make_unique<TByteMatrix>(21, 21));
  EXPECT_TRUE(Record.IsValid());
  Record.SetAll(1, 26, 20, 1, 7, 21);  // 20 + 7 != 26
  EXPECT_FALSE(Record.IsValid());
  // Restores the numbers that agree (19 + 7 = 26), so only the matrix, which is not square, can
  // make the record invalid.
  Record.SetAll(1, 26, 19, 1, 7, 21);
  Record.SetMatrix(std::make_unique<TByteMatrix>(21, 22));  // frees the first
  EXPECT_FALSE(Record.IsValid());
}

TEST(QRCodeRecord, AtFlagsEmptyCellsStickily) {
  TQRCode Record;
  auto Matrix = std::make_unique<TByteMatrix>(21, 21);
  Matrix->SetInteger(0, 0, -1);
  Matrix->SetInteger(1, 0, 1);
  Record.SetMatrix(std::move(Matrix));
  EXPECT_EQ(Record.At(1, 0), 1);
  EXPECT_FALSE(Record.QRCodeError());
  EXPECT_EQ(Record.At(0, 0), -1);
  EXPECT_TRUE(Record.QRCodeError());
  EXPECT_EQ(Record.At(1, 0), 1);
  EXPECT_TRUE(Record.QRCodeError());
}

TEST(QRCodeRecord, KeepsItsOwnLevelCopy) {
  TQRCode Record;
  TErrorCorrectionLevel Mine = LevelOf(ecoQ);
  Record.SetECLevel(Mine);
  Mine.SetOrdinal(ecoL);
  EXPECT_EQ(Record.ECLevel()->Ordinal(), ecoQ);
  // The argument refers to the record's own level, so the setter must not destroy that before it
  // has copied it.
  Record.SetECLevel(*Record.ECLevel());  // its own object: still a clean copy
  EXPECT_EQ(Record.ECLevel()->Bits(), 3);
}
