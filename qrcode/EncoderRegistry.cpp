/*
 * Ties an encoding index to its encoder class, for a symbol by registering factories and for a
 * direct caller by building the encoder.
 */
#include "qrcode/EncoderRegistry.h"

#include "qrcode/QRCodeSymbol.h"

void PrepareEncoding(TQRCodeSymbol& Symbol, std::int32_t Encoding) {
  if (Encoding == enAutomatic) return;
  Symbol.RegisterEncoder(enJapaneseSmallest, &CreateEncoder<TJapaneseEncoder>);
  Symbol.RegisterEncoder(enUTF8WithECI, &CreateEncoder<TUTF8ECIEncoder>);
  // Selected last, when its factory is already registered.
  Symbol.SetEncoding(Encoding);
}

std::unique_ptr<TEncoder> CreateEncoderFor(std::int32_t Encoding) {
  switch (Encoding) {
    case enJapaneseSmallest: return CreateEncoder<TJapaneseEncoder>();
    case enUTF8WithECI: return CreateEncoder<TUTF8ECIEncoder>();
    default: return CreateEncoder<TEncoder>();
  }
}
