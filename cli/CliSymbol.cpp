/*
 * Turns the parsed options into a request for a symbol, and afterwards tells what that symbol is
 * made of by encoding the text a second time.
 */
#include "cli/CliSymbol.h"

#include "qrcode/Encoder.h"
#include "qrcode/EncoderRegistry.h"
#include "qrcode/SymbolRequest.h"

std::unique_ptr<TQRCodeSymbol> BuildSymbol(const std::u16string& Text, const TCliOptions& Options) {
  TSymbolRequest Request;
  Request.Text = Text;
  Request.Level = Options.Level;
  Request.Encoding = Options.Encoding;
  Request.QuietZone = Options.QuietZone;
  Request.Version = Options.Version;
  // With Grow and version 5 the range is 5 to 40; without Grow it is 5 to 5. Version 0 stays 0 at
  // both ends, with or without Grow.
  Request.LastVersion = (Options.Grow && Options.Version > 0) ? 40 : Options.Version;
  return MakeSymbol(Request);
}

TSymbolInfo Describe(const std::u16string& Text, const TCliOptions& Options, const TQRCodeSymbol& Symbol) {
  const std::unique_ptr<TEncoder> Made = CreateEncoderFor(Options.Encoding);
  TEncoder& Encoder = *Made;
  std::int32_t Encoding = Options.Encoding;
  const TMode Mode = Encoder.SelectMode(Text, Encoding);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Options.Level);
  TQRCode Record;
  // Version and mask come from the Record filled here; Symbol gives only the column count.
  const std::u16string Filtered = Encoder.Encode(Text, Options.Encoding, Level, Record);
  return TSymbolInfo{Record.Version(), Options.Level, Record.MaskPattern(), Mode, Encoding, Symbol.Columns(),
                     Filtered,         Options.Scale, Options.PlotScale};
}
