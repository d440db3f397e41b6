/*
 * Turns property writes into a grid of modules. A setter that changes its value calls Update,
 * which picks an encoder by the encoding index, lets it fill a local record and copies that
 * record's matrix into FElements. The lock count holds Update back, both between BeginUpdate and
 * EndUpdate and while an event handler runs.
 */
#include "qrcode/QRCodeSymbol.h"

#include <memory>

#include "qrcode/QRCode.h"

EListIndexError::EListIndexError(std::int32_t Index)
    : ESaid(TSaid{TWord::ListIndexOutOfRange, {{"index", std::to_string(Index)}}}) {}

TQRCodeSymbol::~TQRCodeSymbol() {
  FEncoders.clear();
  FAfterUpdate = nullptr;
  FBeforeUpdate = nullptr;
}

void TQRCodeSymbol::SetData(const std::u16string& Value) {
  if (Value == FData) return;
  FData = Value;
  Update();
}

void TQRCodeSymbol::SetEncoding(std::int32_t Value) {
  if (Value == FEncoding) return;
  FEncoding = Value;
  Update();
}

void TQRCodeSymbol::SetErrorCorrectionOrdinal(TErrorCorrectionOrdinal Value) {
  if (Value == FErrorCorrectionOrdinal) return;
  FErrorCorrectionOrdinal = Value;
  Update();
}

void TQRCodeSymbol::SetQuietZone(std::int32_t Value) {
  if (Value == FQuietZone || Value < 0 || Value > 100) return;
  FQuietZone = Value;
  Update();
}

void TQRCodeSymbol::RegisterEncoder(std::int32_t NewEncoding, TEncoderClass NewEncoder) {
  if (NewEncoding < 0) throw EListIndexError(NewEncoding);
  const auto Index = static_cast<std::size_t>(NewEncoding);
  if (Index < FEncoders.size()) {
    FEncoders[Index] = NewEncoder;
  } else {
    // Pads up to Index, then appends: index 5 in a registry of 2 leaves entries 2 to 4 null and
    // gives a size of 6.
    FEncoders.resize(Index, nullptr);
    FEncoders.push_back(NewEncoder);
  }
}

void TQRCodeSymbol::EndUpdate(bool DoUpdate) {
  // An unmatched call leaves the count at zero, so the next BeginUpdate still locks.
  if (FUpdateLockCount > 0) --FUpdateLockCount;
  if (DoUpdate && FUpdateLockCount == 0) Update();
}

TEncoderClass TQRCodeSymbol::EncoderClassFor(std::int32_t Encoding) const {
  // The size is compared as a signed number, so a negative index enters this branch and throws
  // even when the registry is empty.
  if (Encoding < static_cast<std::int64_t>(FEncoders.size())) {
    if (Encoding < 0) throw EListIndexError(Encoding);
    const TEncoderClass Registered = FEncoders[static_cast<std::size_t>(Encoding)];
    if (Registered != nullptr) return Registered;
  }
  return &CreateEncoder<TEncoder>;
}

void TQRCodeSymbol::WriteWithoutEncoding(const TNotifyEvent& Event) {
  // Writes made by the handler are stored without starting an encoding.
  BeginUpdate();
  try {
    Event(this);
  } catch (...) {
    EndUpdate(false);
    throw;
  }
  // Passing true here would start Update again from inside Update.
  EndUpdate(false);
}

void TQRCodeSymbol::Update() {
  if (FUpdateLockCount > 0) return;
  // Runs before any setting is read, so what the handler stores goes into this encoding.
  if (FBeforeUpdate) WriteWithoutEncoding(FBeforeUpdate);

  TErrorCorrectionLevel Level;
  Level.SetOrdinal(FErrorCorrectionOrdinal);
  const std::unique_ptr<TEncoder> Encoder = EncoderClassFor(FEncoding)();
  TQRCode Record;
  // Cleared first, so that a throwing Encode does not leave the text of an earlier encoding.
  FFilteredData.clear();

  FFilteredData = Encoder->Encode(FData, FEncoding, Level, Record);
  if (const TByteMatrix* Matrix = Record.Matrix()) {
    // The outer size comes from the height and the inner from the width, which relies on a square
    // matrix.
    FElements.resize(static_cast<std::size_t>(Matrix->Height()));
    const std::size_t Width = static_cast<std::size_t>(Matrix->Width());
    const std::uint8_t* Cells = Matrix->Row(0);
    for (std::size_t X = 0; X < FElements.size(); ++X) {
      auto& Column = FElements[X];
      Column.resize(Width);
      // Column X of the row-major cells, one row length apart.
      for (std::size_t Y = 0; Y < Width; ++Y) Column[Y] = Cells[Y * Width + X] == CellDark ? 1 : 0;
    }
  }
  // Reached only when Encode has not thrown, so size and margin change together: 21 modules with a
  // margin of 4 give 29.
  FRows = static_cast<std::int32_t>(FElements.size()) + 2 * FQuietZone;
  FColumns = FRows;
  FGridQuietZone = FQuietZone;

  if (FAfterUpdate) WriteWithoutEncoding(FAfterUpdate);
}
