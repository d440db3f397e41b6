#pragma once
// The encodings beyond the design's six (0 to 5): 6 Japanese, smallest,
// and 7 UTF-8 with ECI, and how a symbol or a caller gets their encoders.

#include <cstdint>
#include <memory>

#include "qrcode/EciEncoder.h"
#include "qrcode/Encoder.h"
#include "qrcode/JapaneseEncoder.h"

class TQRCodeSymbol;

// The highest encoding index there is an encoder for.
inline constexpr std::int32_t LastEncoding = enUTF8WithECI;

// Registers encodings 6 and 7 on Symbol and selects Encoding there, before
// any data is written (a text may fit only in encoding 6). Encoding 0
// leaves the symbol as it is.
void PrepareEncoding(TQRCodeSymbol& Symbol, std::int32_t Encoding);

// A fresh encoder of the class that encodes Encoding (TEncoder for 0 to 5).
std::unique_ptr<TEncoder> CreateEncoderFor(std::int32_t Encoding);
