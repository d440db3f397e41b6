#pragma once
// The public face of the library: a text, a level, an encoding index and a
// quiet zone in; a grid of dark and light modules, margin included, out.
// Every effective property write re-encodes at once, unless locked by
// BeginUpdate. Only the grid is kept; every intermediate object is freed
// before a write returns, also when an exception passes.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qrcode/Encoder.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/QRTypes.h"
#include "text/Words.h"

class TQRCodeSymbol;
using TNotifyEvent = std::function<void(TQRCodeSymbol* Sender)>;

// Raised by the encoder registry for a negative encoding index: the
// platform's list-index error, said with the index.
class EListIndexError : public ESaid {
 public:
  explicit EListIndexError(std::int32_t Index);
};

class TQRCodeSymbol {
 public:
  // Initial values; no encoding yet (Rows = Columns = 0).
  TQRCodeSymbol() = default;
  ~TQRCodeSymbol();
  TQRCodeSymbol(const TQRCodeSymbol&) = delete;
  TQRCodeSymbol& operator=(const TQRCodeSymbol&) = delete;

  // Each setter stores the value and re-encodes when it differs. A failing
  // encoding (EQRMatrixTooLarge, or EListIndexError for a negative
  // Encoding) propagates; the value stays stored, the previous grid, Rows
  // and Columns stay readable, FilteredData is empty.
  const std::u16string& Data() const { return FData; }
  void SetData(const std::u16string& Value);
  std::int32_t Encoding() const { return FEncoding; }
  void SetEncoding(std::int32_t Value);
  TErrorCorrectionOrdinal ErrorCorrectionOrdinal() const { return FErrorCorrectionOrdinal; }
  void SetErrorCorrectionOrdinal(TErrorCorrectionOrdinal Value);
  // 0..100; other values are ignored without an error.
  std::int32_t QuietZone() const { return FQuietZone; }
  void SetQuietZone(std::int32_t Value);
  const std::u16string& FilteredData() const { return FFilteredData; }
  std::int32_t Rows() const { return FRows; }
  std::int32_t Columns() const { return FColumns; }
  const TNotifyEvent& AfterUpdate() const { return FAfterUpdate; }
  void SetAfterUpdate(TNotifyEvent Value) { FAfterUpdate = std::move(Value); }
  const TNotifyEvent& BeforeUpdate() const { return FBeforeUpdate; }
  void SetBeforeUpdate(TNotifyEvent Value) { FBeforeUpdate = std::move(Value); }

  // The module at Row, Column of the grid with its margin (0, 0 the top-left
  // margin corner); false outside the symbol. The margin is the one Rows and
  // Columns were computed with, so the two always agree.
  bool GetIsBlack(std::int32_t Row, std::int32_t Column) const {
    // In 64 bits: a coordinate far outside never overflows.
    const std::int64_t R = std::int64_t{Row} - FGridQuietZone;
    const std::int64_t C = std::int64_t{Column} - FGridQuietZone;
    if (R < 0 || C < 0) return false;
    if (R >= FRows - 2 * FGridQuietZone) return false;
    if (C >= FColumns - 2 * FGridQuietZone) return false;
    return FElements[static_cast<std::size_t>(C)][static_cast<std::size_t>(R)] != 0;
  }
  bool IsBlack(std::int32_t Row, std::int32_t Column) const { return GetIsBlack(Row, Column); }

  // Installs NewEncoder (null: the fallback TEncoder) for NewEncoding >= 0,
  // padding the registry with empty entries. Does not re-encode.
  void RegisterEncoder(std::int32_t NewEncoding, TEncoderClass NewEncoder);
  const std::vector<TEncoderClass>& Encoders() const { return FEncoders; }
  void BeginUpdate() { ++FUpdateLockCount; }
  void EndUpdate(bool DoUpdate);
  // Encodes Data with the current settings; nothing while locked.
  void Update();

 private:
  TEncoderClass EncoderClassFor(std::int32_t Encoding) const;
  void WriteWithoutEncoding(const TNotifyEvent& Event);

  std::u16string FData;
  std::u16string FFilteredData;
  std::int32_t FRows = 0;
  std::int32_t FColumns = 0;
  std::int32_t FEncoding = 0;
  std::int32_t FQuietZone = 4;
  // The margin FRows and FColumns were computed with.
  std::int32_t FGridQuietZone = 4;
  T2DBooleanArray FElements;  // [column][row], without margin
  std::vector<TEncoderClass> FEncoders;
  TErrorCorrectionOrdinal FErrorCorrectionOrdinal = ecoL;
  TNotifyEvent FAfterUpdate;
  TNotifyEvent FBeforeUpdate;
  std::int32_t FUpdateLockCount = 0;
};
