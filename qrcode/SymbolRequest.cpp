#include "qrcode/SymbolRequest.h"

#include <algorithm>
#include <optional>

#include "qrcode/EncoderRegistry.h"
#include "qrcode/SymbolGeometry.h"

namespace {

std::unique_ptr<TQRCodeSymbol> Attempt(const TSymbolRequest& Request, TSymbolWrites Writes) {
  auto Symbol = std::make_unique<TQRCodeSymbol>();
  if (Writes == TSymbolWrites::Together) Symbol->BeginUpdate();
  PrepareEncoding(*Symbol, Request.Encoding);
  Symbol->SetData(Request.Text);
  Symbol->SetErrorCorrectionOrdinal(Request.Level);
  Symbol->SetQuietZone(Request.QuietZone);
  if (Writes == TSymbolWrites::Together) Symbol->EndUpdate(true);
  return Symbol;
}

// The first version worth an attempt when growing from First: the text is
// encoded once at the smallest version that holds it, so that the versions
// below cannot cost an encoding each (a long text at a low version was 40
// encodings of it). One below that too: that choice counts with the count
// field of its own band, which at a band's first version is wider than the
// one below. Nothing when no version holds the text.
std::optional<std::int32_t> FirstWorthTrying(const TSymbolRequest& Request, std::int32_t First) {
  const TForcedVersionScope Unforced(0);
  try {
    // The request as it is (not a copy: its text may be a pasted file).
    const std::unique_ptr<TQRCodeSymbol> Smallest = Attempt(Request, TSymbolWrites::Together);
    const std::int32_t Side = Smallest->Rows() - 2 * Smallest->QuietZone();
    return std::max(First, VersionOfSide(Side) - 1);
  } catch (const EQRMatrixTooLarge&) {
    return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<TQRCodeSymbol> MakeSymbol(const TSymbolRequest& Request, const TBeforeAttempt& BeforeAttempt,
                                          const TUseSymbol& Use) {
  const std::int32_t Last = std::max(Request.Version, Request.LastVersion);
  for (std::int32_t Version = Request.Version;; ++Version) {
    ForcedVersionNumber = Version;
    if (BeforeAttempt) BeforeAttempt(Version);
    try {
      std::unique_ptr<TQRCodeSymbol> Symbol = Attempt(Request, Request.Writes);
      if (Use) Use(*Symbol);
      return Symbol;
    } catch (...) {
      if (Version >= Last) throw;
    }
    // The first attempt failed: the versions the text cannot fit are
    // skipped, up to the last one when none holds it (that attempt fails as
    // the others would have).
    if (Version == Request.Version && Version > 0) {
      const std::optional<std::int32_t> Worth = FirstWorthTrying(Request, Version + 1);
      Version = std::min(Worth.value_or(Last), Last) - 1;
    }
  }
}
