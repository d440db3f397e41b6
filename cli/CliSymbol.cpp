#include "cli/CliSymbol.h"

#include "qrcode/Encoder.h"
#include "qrcode/JapaneseEncoder.h"

namespace {

// All settings written under one lock, so every text (the empty one
// included) is encoded exactly once.
std::unique_ptr<TQRCodeSymbol> MakeSymbol(const std::u16string& Text, const TCliOptions& Options) {
  auto Symbol = std::make_unique<TQRCodeSymbol>();
  Symbol->BeginUpdate();
  PrepareEncoding(*Symbol, Options.Encoding);
  Symbol->SetData(Text);
  Symbol->SetErrorCorrectionOrdinal(Options.Level);
  Symbol->SetQuietZone(Options.QuietZone);
  Symbol->EndUpdate(true);
  return Symbol;
}

}  // namespace

std::unique_ptr<TQRCodeSymbol> BuildSymbol(const std::u16string& Text, const TCliOptions& Options) {
  const std::int32_t Last = (Options.Grow && Options.Version > 0) ? 40 : Options.Version;
  for (std::int32_t Version = Options.Version;; ++Version) {
    ForcedVersionNumber = Version;
    try {
      return MakeSymbol(Text, Options);
    } catch (const EQRMatrixTooLarge&) {
      if (Version >= Last) throw;
    }
  }
}

TSymbolInfo Describe(const std::u16string& Text, const TCliOptions& Options, const TQRCodeSymbol& Symbol) {
  const std::unique_ptr<TEncoder> Made =
      Options.Encoding == enJapaneseSmallest ? CreateEncoder<TJapaneseEncoder>() : CreateEncoder<TEncoder>();
  TEncoder& Encoder = *Made;
  std::int32_t Encoding = Options.Encoding;
  const TMode Mode = Encoder.SelectMode(Text, Encoding);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Options.Level);
  TQRCode Record;
  const std::u16string Filtered = Encoder.Encode(Text, Options.Encoding, Level, Record);
  return TSymbolInfo{Record.Version(), Options.Level,  Record.MaskPattern(), Mode,           Encoding,
                     Symbol.Columns(),  Filtered,       Options.Scale,       Options.PlotScale};
}
