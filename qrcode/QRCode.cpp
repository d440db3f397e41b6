/*
 * Stores the parts of one finished symbol and judges whether they fit together. The setters take
 * values without checking them against each other, so IsValid is the place where counts, mask,
 * level and matrix are compared, after everything has been set.
 */
#include "qrcode/QRCode.h"

std::int32_t TQRCode::At(std::int32_t X, std::int32_t Y) {
  const std::int32_t Value = FMatrix->Get(X, Y);
  if (Value != CellLight && Value != CellDark) FQRCodeError = true;
  return Value;
}

bool TQRCode::IsValid() const {
  if (!FECLevel) return false;
  if (FVersion == -1 || FMatrixWidth == -1 || FMaskPattern == -1 || FNumTotalBytes == -1 || FNumDataBytes == -1 ||
      FNumECBytes == -1 || FNumRSBlocks == -1)
    return false;
  if (!IsValidMaskPattern(FMaskPattern)) return false;
  // For example 19 data and 7 error correction codewords need a total of 26.
  if (FNumDataBytes + FNumECBytes != FNumTotalBytes) return false;
  // Must come before the width and height checks, which read through the pointer.
  if (!FMatrix) return false;
  if (FMatrixWidth != FMatrix->Width()) return false;
  return FMatrix->Width() == FMatrix->Height();
}

void TQRCode::SetMatrix(std::unique_ptr<TByteMatrix> NewMatrix) {
  if (NewMatrix.get() == FMatrix.get()) {
    // Two owners of one matrix would free it twice; keep the one we hold.
    (void)NewMatrix.release();
    return;
  }
  FMatrix = std::move(NewMatrix);
}

void TQRCode::SetECLevel(const TErrorCorrectionLevel& NewECLevel) {
  // Copy first: NewECLevel may be the level this record holds.
  auto Copy = std::make_unique<TErrorCorrectionLevel>();
  Copy->Assign(NewECLevel);
  FECLevel = std::move(Copy);
}

void TQRCode::SetAll(std::int32_t VersionNum, std::int32_t NumBytes, std::int32_t NumDataBytes,
                     std::int32_t NumRSBlocks, std::int32_t NumECBytes, std::int32_t MatrixWidth) {
  FVersion = VersionNum;
  FNumTotalBytes = NumBytes;
  FNumDataBytes = NumDataBytes;
  FNumRSBlocks = NumRSBlocks;
  FNumECBytes = NumECBytes;
  FMatrixWidth = MatrixWidth;
}
