#include "app/SymbolPicture.h"

void PaintSymbol(const TQRCodeSymbol& Symbol, TBitmap& Picture) {
  Picture.SetSize(Symbol.Columns(), Symbol.Rows());
  for (int X = 0; X < Symbol.Columns(); ++X)
    for (int Y = 0; Y < Symbol.Rows(); ++Y) Picture.SetPixel(X, Y, Symbol.GetIsBlack(Y, X) ? 0x000000u : 0xFFFFFFu);
}
