#pragma once
// The record of one finished symbol. Owns its level copy and its matrix;
// -1 marks a number that has not been set.

#include <cstdint>
#include <memory>

#include "qrcode/ByteMatrix.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/QRTypes.h"

class TQRCode {
 public:
  TQRCode() = default;

  bool QRCodeError() const { return FQRCodeError; }
  TMode Mode() const { return FMode; }
  void SetMode(TMode Value) { FMode = Value; }
  std::int32_t Version() const { return FVersion; }
  void SetVersion(std::int32_t Value) { FVersion = Value; }
  std::int32_t NumDataBytes() const { return FNumDataBytes; }
  std::int32_t NumTotalBytes() const { return FNumTotalBytes; }
  std::int32_t NumRSBlocks() const { return FNumRSBlocks; }
  std::int32_t MatrixWidth() const { return FMatrixWidth; }
  std::int32_t MaskPattern() const { return FMaskPattern; }
  void SetMaskPattern(std::int32_t Value) { FMaskPattern = Value; }
  // Null until SetECLevel.
  const TErrorCorrectionLevel* ECLevel() const { return FECLevel.get(); }
  // Null until SetMatrix; the record owns it.
  const TByteMatrix* Matrix() const { return FMatrix.get(); }

  // The cell at column X, row Y (0, 1, or -1 for empty); any value but 0
  // or 1 sets QRCodeError, which stays set. A matrix must be present.
  std::int32_t At(std::int32_t X, std::int32_t Y);
  bool IsValid() const;
  static bool IsValidMaskPattern(std::int32_t MaskPattern) { return MaskPattern >= 0 && MaskPattern <= 7; }
  // Takes ownership of NewMatrix, freeing the one held before. Handing the
  // record the matrix it already holds keeps it.
  void SetMatrix(std::unique_ptr<TByteMatrix> NewMatrix);
  // Keeps a copy of NewECLevel; the caller keeps its own object.
  void SetECLevel(const TErrorCorrectionLevel& NewECLevel);
  void SetAll(std::int32_t VersionNum, std::int32_t NumBytes, std::int32_t NumDataBytes, std::int32_t NumRSBlocks,
              std::int32_t NumECBytes, std::int32_t MatrixWidth);

 private:
  TMode FMode = qmTerminator;
  std::unique_ptr<TErrorCorrectionLevel> FECLevel;
  std::int32_t FVersion = -1;
  std::int32_t FMatrixWidth = -1;
  std::int32_t FMaskPattern = -1;
  std::int32_t FNumTotalBytes = -1;
  std::int32_t FNumDataBytes = -1;
  std::int32_t FNumECBytes = -1;
  std::int32_t FNumRSBlocks = -1;
  std::unique_ptr<TByteMatrix> FMatrix;
  bool FQRCodeError = false;
};
