// The pile that holds a block's or a space's rectangles within bounds: a
// drawing of a million touching shapes keeps what can still be a code, and
// every code among them reads as it would from the whole.

#include "drawing/SquarePile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/ModuleSquare.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/SymbolRequest.h"

namespace {

// Symbol's dark modules as unit squares, its top-left corner at X, Y.
void AddSymbol(TSquarePile& Pile, const std::u16string& Text, double X, double Y) {
  const auto Symbol = MakeSymbol({.Text = Text, .Level = ecoM});
  VisitDarkSquares(*Symbol, TBlockGeometry::Modules, {}, [&](const TModuleSquare& S) {
    const double Xs[] = {S.P1.X, S.P2.X, S.P3.X, S.P4.X}, Ys[] = {S.P1.Y, S.P2.Y, S.P3.Y, S.P4.Y};
    Pile.Add(TDrawnRect{X + *std::min_element(Xs, Xs + 4), Y + *std::max_element(Ys, Ys + 4),
                        X + *std::max_element(Xs, Xs + 4), Y + *std::min_element(Ys, Ys + 4)});
  });
}

std::vector<std::string> Texts(const TSquareRead& Read) {
  std::vector<std::string> Out;
  for (const TSquareSymbol& S : Read.Symbols) Out.push_back(S.Reading.Bytes);
  return Out;
}

}  // namespace

TEST(SquarePile, MillionsOfTouchingShapesAreLetGoAndTheCodesAmongThemRead) {
  // A floor of 1,500 x 1,000 touching tiles, one code drawn before it and
  // one after, far enough off not to touch it.
  TSquarePile Pile;
  AddSymbol(Pile, u"BEFORE", -100, 0);
  std::size_t Most = 0;
  for (int Row = 0; Row < 1000; ++Row)
    for (int Column = 0; Column < 1500; ++Column) {
      Pile.Add(TDrawnRect{double(Column), double(Row + 1), double(Column + 1), double(Row)});
      Most = std::max(Most, Pile.Rects().size());
    }
  AddSymbol(Pile, u"AFTER", 2000, 0);
  EXPECT_LE(Most, TSquarePile::FirstLook);
  EXPECT_LT(Pile.Rects().size(), TSquarePile::FirstLook);
  const TSquareRead Read = ReadSquareSymbols(Pile.Rects());
  EXPECT_EQ(Texts(Read), (std::vector<std::string>{"BEFORE", "AFTER"}));
  EXPECT_TRUE(Read.Problems.empty()) << Read.Problems[0];
}

TEST(SquarePile, SeparateShapesAndShapesThatMayStillGrowAreKept) {
  // 600 k separate unit squares (a building's filled shapes) stay, each
  // of them might still become part of a code; so do groups of touching
  // squares narrower than any symbol's drawing.
  TSquarePile Pile;
  const int Count = 600'000;
  for (int I = 0; I < Count; ++I) {
    const double X = 10.0 * (I % 800), Y = 10.0 * (I / 800);
    Pile.Add(TDrawnRect{X, Y + 1, X + 1, Y});
  }
  EXPECT_EQ(Pile.Rects().size(), std::size_t{Count});

  // A group a thousand of its squares wide stays (a symbol's drawing may be
  // that wide); one wider is let go, with its background.
  std::vector<TDrawnRect> Rects;
  for (int Column = 0; Column < 1000; ++Column) Rects.push_back(TDrawnRect{double(Column), 1, double(Column + 1), 0});
  Rects.push_back(TDrawnRect{-5, 5, 1005, -5});
  EXPECT_EQ(DropOversizedGroups(Rects), 0);
  EXPECT_EQ(Rects.size(), 1001u);
  for (int Column = 1000; Column < 1200; ++Column)
    Rects.push_back(TDrawnRect{double(Column), 1, double(Column + 1), 0});
  EXPECT_EQ(DropOversizedGroups(Rects), 1);
  EXPECT_TRUE(Rects.empty());
}
