#include "app/SymbolPicture.h"

void PaintSymbol(const TQRCodeSymbol& Symbol, TBitmap& Picture) {
  // Every pixel starts white; only the dark modules are painted, column by
  // column as the symbol keeps them.
  Picture.SetSize(Symbol.Columns(), Symbol.Rows());
  for (int X = 0; X < Symbol.Columns(); ++X)
    for (int Y = 0; Y < Symbol.Rows(); ++Y)
      if (Symbol.GetIsBlack(Y, X)) Picture.SetPixel(X, Y, 0x000000u);
}
