#include "qrcode/SymbolRequest.h"

#include <algorithm>

#include "qrcode/EncoderRegistry.h"

namespace {

std::unique_ptr<TQRCodeSymbol> Attempt(const TSymbolRequest& Request) {
  auto Symbol = std::make_unique<TQRCodeSymbol>();
  if (Request.Writes == TSymbolWrites::Together) Symbol->BeginUpdate();
  PrepareEncoding(*Symbol, Request.Encoding);
  Symbol->SetData(Request.Text);
  Symbol->SetErrorCorrectionOrdinal(Request.Level);
  Symbol->SetQuietZone(Request.QuietZone);
  if (Request.Writes == TSymbolWrites::Together) Symbol->EndUpdate(true);
  return Symbol;
}

}  // namespace

std::unique_ptr<TQRCodeSymbol> MakeSymbol(const TSymbolRequest& Request, const TBeforeAttempt& BeforeAttempt,
                                          const TUseSymbol& Use) {
  const std::int32_t Last = std::max(Request.Version, Request.LastVersion);
  for (std::int32_t Version = Request.Version;; ++Version) {
    ForcedVersionNumber = Version;
    if (BeforeAttempt) BeforeAttempt(Version);
    try {
      std::unique_ptr<TQRCodeSymbol> Symbol = Attempt(Request);
      if (Use) Use(*Symbol);
      return Symbol;
    } catch (...) {
      if (Version >= Last) throw;
    }
  }
}
