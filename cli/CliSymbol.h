#pragma once
// The symbol of one text as the command line makes it.

#include <cstdint>
#include <memory>
#include <string>

#include "cli/CliFormats.h"
#include "cli/CliOptions.h"
#include "qrcode/ErrorCorrection.h"
#include "qrcode/QRCodeSymbol.h"

// The symbol of Text with the options' level, encoding and quiet zone at the
// forced version (or the smallest, or with Grow the first from the given
// version on). Sets this thread's ForcedVersionNumber (callers keep a
// TForcedVersionScope). Raises EQRMatrixTooLarge when nothing fits.
std::unique_ptr<TQRCodeSymbol> BuildSymbol(const std::u16string& Text, const TCliOptions& Options);

// What -f info tells of the symbol built for Text.
TSymbolInfo Describe(const std::u16string& Text, const TCliOptions& Options, const TQRCodeSymbol& Symbol);
