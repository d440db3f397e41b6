#pragma once
// The preview picture of a symbol: one pixel per module, quiet zone
// included, dark black and light white.

#include "app/controls/Controls.h"
#include "qrcode/QRCodeSymbol.h"

// Resizes Picture to Columns x Rows and paints the modules into it.
void PaintSymbol(const TQRCodeSymbol& Symbol, TBitmap& Picture);
