// The drawing open in the CAD application, read through automation: blocks
// of squares are read as symbols, layouts give placements, external
// references and other entities are passed over, and a failing call ends
// the walk with its error.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/FakeCad.h"
#include "cad/DrawingWalk.h"
#include "drawing/ModuleSquare.h"
#include "drawing/SymbolCollector.h"
#include "qrcode/ReadingText.h"

namespace {

struct DrawingWalk : ::testing::Test {
  TFakeCad App{"BricsCAD", std::make_shared<TCadLog>()};
  TOpenDrawing Read() { return ReadOpenDrawing(*App.ActiveDocument()); }
};

}  // namespace

TEST_F(DrawingWalk, BlocksOfSquaresAreReadWithTheirPlacementsInModelAndPaperSpace) {
  App.Drawing.Name = u"設備図.dwg";
  App.Drawing.Blocks = {
      Block(u"*Model_Space", true, false, {Reference(u"QR_会議室", 0, 0)}),  // read through the document instead
      Block(u"*Paper_Space", true, false, {Reference(u"QR_会議室", 5, 6, 2), Other(u"AcDbLine")}),
      SymbolBlock(u"QR_会議室", u"会議室 A-301", ecoM),
      SymbolBlock(u"QR_URL", u"https://example.com/設備/42", ecoH, TBlockGeometry::Rectangles, 0.5),
      Block(u"外部参照", false, true, {}),
      Block(u"Door", false, false, {Other(u"AcDbLine"), Other(u"AcDbArc")}),
  };
  App.Drawing.ModelSpace = {Reference(u"QR_会議室", 100, 200), Other(u"AcDbLine"), Reference(u"Door", 1, 1)};
  const TOpenDrawing Drawing = Read();
  EXPECT_EQ(Drawing.Name, u"設備図.dwg");
  EXPECT_TRUE(Drawing.Read.Problems.empty());
  ASSERT_EQ(Drawing.Read.Symbols.size(), 2u);
  const TFoundSymbol& Room = Drawing.Read.Symbols[0];
  EXPECT_EQ(Room.BlockName, "QR_会議室");
  EXPECT_EQ(ReadingText(Room.Reading), u"会議室 A-301");
  EXPECT_EQ(Room.Reading.Level, ecoM);
  EXPECT_DOUBLE_EQ(Room.ModuleSize, 1);
  // Paper space's first (the blocks come first), then model space's; the
  // model space block's own reference is not counted twice.
  ASSERT_EQ(Room.Placements.size(), 2u);
  EXPECT_EQ(Room.Placements[0].X, 5);
  EXPECT_EQ(Room.Placements[0].XScale, 2);
  EXPECT_EQ(Room.Placements[1].X, 100);
  EXPECT_EQ(Room.Placements[1].Y, 200);
  const TFoundSymbol& Url = Drawing.Read.Symbols[1];
  EXPECT_EQ(ReadingText(Url.Reading), u"https://example.com/設備/42");
  EXPECT_EQ(Url.Reading.Level, ecoH);
  EXPECT_DOUBLE_EQ(Url.ModuleSize, 0.5);
  EXPECT_TRUE(Url.Placements.empty());
}

TEST_F(DrawingWalk, WhatDoesNotReadIsAProblemNamingItsBlock) {
  TFakeBlock Damaged = SymbolBlock(u"壊れた", u"DAMAGED BLOCK 1234567890", ecoL);
  Damaged.Entities.resize(Damaged.Entities.size() / 2);
  TFakeBlock BadNumbers = SymbolBlock(u"Bad", u"X", ecoL);
  App.Drawing.Blocks = {Damaged, SymbolBlock(u"Good", u"GOOD", ecoQ)};
  const TOpenDrawing Drawing = Read();
  ASSERT_EQ(Drawing.Read.Symbols.size(), 1u);
  EXPECT_EQ(Drawing.Read.Symbols[0].BlockName, "Good");
  ASSERT_EQ(Drawing.Read.Problems.size(), 1u);
  EXPECT_EQ(Drawing.Read.Problems[0].rfind("block 壊れた: ", 0), 0u) << Drawing.Read.Problems[0];

  // Values no drawing holds are the application's fault: the walk stops.
  for (const double Bad : {std::nan(""), HUGE_VAL}) {
    BadNumbers.Entities[3].Coordinates[4] = Bad;
    App.Drawing.Blocks = {BadNumbers};
    EXPECT_THROW(Read(), EOleError);
  }
  BadNumbers.Entities[3].Coordinates.resize(9);
  App.Drawing.Blocks = {BadNumbers};
  EXPECT_THROW(Read(), EOleError);
}

TEST_F(DrawingWalk, AnApplicationThatStopsAnsweringEndsTheWalkWithItsError) {
  App.Drawing.Blocks = {SymbolBlock(u"A", u"A", ecoM), SymbolBlock(u"B", u"B", ecoM)};
  App.Drawing.ModelSpace = {Reference(u"A", 0, 0)};
  const int Reads = (Read(), App.Drawing.Reads);
  for (const int Stop : {0, 1, Reads / 2, Reads - 1}) {
    SCOPED_TRACE(Stop);
    App.Drawing.Reads = 0;
    App.Drawing.FailReadAfter = Stop;
    EXPECT_THROW(Read(), EOleError);
  }
}

TEST(BackgroundRectangle, OnlyOneThatCoversAllOthersIsLeftOut) {
  struct TCase {
    const char* What;
    std::vector<TDrawnRect> Rects;
    bool Removed;
  };
  const TCase Cases[] = {
      {"covers all", {{0, 10, 10, 0}, {1, 2, 2, 1}, {8, 9, 9, 8}}, true},
      {"covers all but one", {{0, 10, 10, 0}, {1, 2, 2, 1}, {9, 11, 11, 9}}, false},
      {"modules only", {{1, 2, 2, 1}, {2, 3, 3, 2}}, false},
      {"alone", {{0, 10, 10, 0}}, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    std::vector<TDrawnRect> Rects = C.Rects;
    EXPECT_EQ(RemoveBackground(Rects), C.Removed);
    EXPECT_EQ(Rects.size(), C.Rects.size() - (C.Removed ? 1 : 0));
  }
}
