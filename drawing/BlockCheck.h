#pragma once
// The check before a block is written: the squares about to be written,
// painted on the module grid, cover exactly the symbol's dark modules, and
// that grid reads back (grid reader) to the bytes the encoder put in. A
// failure means a fault of ours, never of the user's text: nothing is written.

#include <stdexcept>
#include <vector>

#include "drawing/ModuleSquare.h"
#include "qrcode/QRCodeSymbol.h"
#include "text/Words.h"

// Said as TWord::BlockCheckFailed with what is wrong inside ({why}).
class EBlockCheckError : public ESaid {
 public:
  using ESaid::ESaid;
};

// Raises EBlockCheckError saying what is wrong.
void CheckBlockBeforeWriting(const TQRCodeSymbol& Symbol, const TBlockStyle& Style);
// The same for the given dark squares (the background is not among them).
void CheckSquares(const TQRCodeSymbol& Symbol, const std::vector<TModuleSquare>& Squares);
