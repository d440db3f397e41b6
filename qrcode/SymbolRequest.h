#pragma once
// A symbol asked for by value: text, level, encoding, quiet zone and the
// version, or the first version that fits from a given one on. The window's
// preview and the command line make their symbols through here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "qrcode/ErrorCorrection.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/QRTypes.h"

// How the settings reach the fresh symbol.
enum class TSymbolWrites {
  // Written under one lock and encoded once, the empty text included.
  Together,
  // Written one by one as the window writes them, the text and then the
  // level, each write encoding when it changes something: a level other
  // than L encodes twice, and an empty text at level L encodes nothing
  // (Rows and Columns stay 0).
  TextThenLevel,
};

struct TSymbolRequest {
  std::u16string Text;
  TErrorCorrectionOrdinal Level = ecoL;
  std::int32_t Encoding = enAutomatic;  // any index; 6 registers the Japanese encoder
  std::int32_t QuietZone = 4;
  // The version forced for the first attempt (ForcedVersionNumber's
  // meaning: 0 or less lets the encoder choose).
  std::int32_t Version = 0;
  // The last version tried when the text does not fit; Version or less
  // means no further attempt.
  std::int32_t LastVersion = 0;
  TSymbolWrites Writes = TSymbolWrites::Together;
};

// Called before each attempt with the version about to be forced.
using TBeforeAttempt = std::function<void(std::int32_t Version)>;
// Called inside an attempt with its symbol; an error it raises fails the
// attempt like an encoding error does.
using TUseSymbol = std::function<void(TQRCodeSymbol& Symbol)>;

// Makes the symbol at Request.Version and, while an attempt fails with any
// error, at each next version up to Request.LastVersion, each with a fresh
// symbol; after a failed first attempt the versions that cannot hold the
// text are skipped (one encoding at the smallest version that holds it
// tells), and when none holds it only the last is tried. ForcedVersionNumber is set for each attempt and left at the
// last one (keep a TForcedVersionScope round the call where that must not leak). The symbol of the first attempt that
// succeeded (Use, when given, has seen it); the error of the last attempt passes when none succeeded.
std::unique_ptr<TQRCodeSymbol> MakeSymbol(const TSymbolRequest& Request, const TBeforeAttempt& BeforeAttempt = {},
                                          const TUseSymbol& Use = {});
