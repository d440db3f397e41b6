// The drawing open in the CAD application, read through automation: blocks
// of squares are read as symbols, layouts give placements, external
// references and other entities are passed over, and a failing call ends
// the walk with its error.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>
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
  EXPECT_EQ(Room.Placements[0].Layout, "*Paper_Space") << "a title block's code says which sheet it is on";
  EXPECT_EQ(Room.Placements[1].Layout, "");
  EXPECT_EQ(Room.Placements[1].X, 100);
  EXPECT_EQ(Room.Placements[1].Y, 200);
  const TFoundSymbol& Url = Drawing.Read.Symbols[1];
  EXPECT_EQ(ReadingText(Url.Reading), u"https://example.com/設備/42");
  EXPECT_EQ(Url.Reading.Level, ecoH);
  EXPECT_DOUBLE_EQ(Url.ModuleSize, 0.5);
  EXPECT_TRUE(Url.Placements.empty());
}

// Blocks of SOLIDs and TRACEs as other programs draw them read through
// automation as they do from a file: TRACEs, two triangles to a module, a
// code turned and exploded, corners in ring order (read, and marked).
TEST_F(DrawingWalk, SolidsAndTracesReadAsTheFileReaderTakesThem) {
  const TFakeBlock Made = SymbolBlock(u"QR", u"https://example.com/site/42", ecoQ);
  const auto Corner = [](const TFakeEntity& E, std::size_t I) {
    return std::pair(E.Coordinates[I * 3], E.Coordinates[I * 3 + 1]);
  };
  const auto Of = [](const char16_t* Type, std::initializer_list<std::pair<double, double>> Corners) {
    TFakeEntity E = Other(Type);
    for (const auto& [X, Y] : Corners) E.Coordinates.insert(E.Coordinates.end(), {X, Y, 0});
    return E;
  };
  struct TCase {
    const char* Name;
    std::function<std::vector<TFakeEntity>(const TFakeEntity&)> Draw;
    bool RingOrdered;
  };
  const double Turn = 30 * std::acos(-1.0) / 180;
  const auto Turned = [&](std::pair<double, double> P) {
    return std::pair(P.first * std::cos(Turn) - P.second * std::sin(Turn),
                     P.first * std::sin(Turn) + P.second * std::cos(Turn));
  };
  const TCase Cases[] = {
      {"traces",
       [&](const TFakeEntity& E) {
         return std::vector{Of(u"AcDbTrace", {Corner(E, 0), Corner(E, 1), Corner(E, 2), Corner(E, 3)})};
       },
       false},
      {"two triangles a module",
       [&](const TFakeEntity& E) {
         return std::vector{Of(u"AcDbSolid", {Corner(E, 0), Corner(E, 1), Corner(E, 2), Corner(E, 2)}),
                            Of(u"AcDbSolid", {Corner(E, 1), Corner(E, 3), Corner(E, 2), Corner(E, 2)})};
       },
       false},
      {"turned by 30 degrees",
       [&](const TFakeEntity& E) {
         return std::vector{Of(
             u"AcDbSolid", {Turned(Corner(E, 0)), Turned(Corner(E, 1)), Turned(Corner(E, 2)), Turned(Corner(E, 3))})};
       },
       false},
      {"corners in ring order",
       [&](const TFakeEntity& E) {
         return std::vector{Of(u"AcDbSolid", {Corner(E, 0), Corner(E, 1), Corner(E, 3), Corner(E, 2)})};
       },
       true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFakeBlock Drawn = Block(u"QR", false, false, {});
    // The dark modules only: the background is ours, not theirs.
    for (std::size_t I = 1; I < Made.Entities.size(); ++I)
      for (TFakeEntity& E : Case.Draw(Made.Entities[I])) Drawn.Entities.push_back(std::move(E));
    App.Drawing.Blocks = {Drawn};
    const TOpenDrawing Drawing = Read();
    ASSERT_EQ(Drawing.Read.Symbols.size(), 1u) << (Drawing.Read.Problems.empty() ? "" : Drawing.Read.Problems[0]);
    EXPECT_EQ(ReadingText(Drawing.Read.Symbols[0].Reading), u"https://example.com/site/42");
    EXPECT_EQ(Drawing.Read.Symbols[0].RingOrderedSolids, Case.RingOrdered);
  }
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

// A drawing full of furniture costs little: a block of a few entities
// costs no entity call, one of lines and arcs is left after its first few,
// and neither is reported; the codes among them read as alone.
TEST_F(DrawingWalk, BlocksThatCannotBeSymbolsAreLeftOutEarly) {
  std::vector<TFakeBlock> Codes;
  for (int I = 0; I < 5; ++I)
    Codes.push_back(SymbolBlock(u"QR_" + std::u16string(1, static_cast<char16_t>(u'A' + I)),
                                u"ROOM 10" + std::u16string(1, static_cast<char16_t>(u'0' + I)), ecoM));
  App.Drawing.Blocks = Codes;
  const int Alone = (Read(), App.Drawing.Reads);

  TFakeBlock Chair = Block(u"Chair", false, false, {});
  for (int I = 0; I < 200; ++I) Chair.Entities.push_back(Other(I % 3 ? u"AcDbLine" : u"AcDbArc"));
  TFakeBlock Marker = Block(u"Marker", false, false, {});
  for (int I = 0; I < MinimumSquares - 1; ++I)
    Marker.Entities.push_back(Codes[0].Entities[static_cast<std::size_t>(I) + 1]);
  // A block of lines with a few solids among them (a title block with a logo).
  TFakeBlock Title = Block(u"Title", false, false, {});
  for (int I = 0; I < 300; ++I) Title.Entities.push_back(I % 50 ? Other(u"AcDbPolyline") : Codes[0].Entities[1]);
  std::vector<TFakeBlock> Furnished;
  for (int I = 0; I < 1000; ++I) Furnished.push_back(I % 3 == 0 ? Chair : I % 3 == 1 ? Marker : Title);
  Furnished.insert(Furnished.begin() + 500, Codes.begin(), Codes.end());
  App.Drawing.Blocks = Furnished;
  App.Drawing.Reads = 0;
  const TOpenDrawing Drawing = Read();
  EXPECT_EQ(Drawing.Read.Symbols.size(), 5u);
  EXPECT_TRUE(Drawing.Read.Problems.empty()) << Drawing.Read.Problems[0];
  // Each furniture block: its name, flags and count, and at most the first
  // few entities (their item and type).
  EXPECT_LE(App.Drawing.Reads - Alone, 1000 * (5 + 2 * (LeadingOthers + 2))) << "calls for 1,000 furniture blocks";
}

// The walk reports each block as it goes and stops when asked, without a
// call more than the one it was making.
TEST_F(DrawingWalk, ProgressAndCancel) {
  App.Drawing.Blocks = {SymbolBlock(u"A", u"A", ecoM), Block(u"Door", false, false, {Other(u"AcDbLine")}),
                        SymbolBlock(u"B", u"B", ecoM)};
  std::vector<std::pair<std::int32_t, std::int32_t>> Told;
  ReadOpenDrawing(*App.ActiveDocument(), [&](std::int32_t Done, std::int32_t Total) {
    Told.emplace_back(Done, Total);
    return true;
  });
  EXPECT_EQ(Told, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                      {0, 400}, {100, 400}, {200, 400}, {300, 400}, {400, 400}}));
  App.Drawing.Reads = 0;
  int ReadsWhenCancelled = -1;
  EXPECT_THROW(ReadOpenDrawing(*App.ActiveDocument(),
                               [&](std::int32_t Done, std::int32_t) {
                                 if (Done < 1) return true;
                                 ReadsWhenCancelled = App.Drawing.Reads;
                                 return false;
                               }),
               EWalkCancelled);
  EXPECT_EQ(App.Drawing.Reads, ReadsWhenCancelled);

  // A block of a version-10 symbol (thousands of squares): the progress
  // moves inside it, and a cancel there stops it within 256 entities.
  App.Drawing.Blocks = {SymbolBlock(u"BIG", std::u16string(200, u'7'), ecoH), SymbolBlock(u"B", u"B", ecoM)};
  const std::size_t Squares = App.Drawing.Blocks[0].Entities.size();
  ASSERT_GT(Squares, 1000u);
  Told.clear();
  EXPECT_THROW(ReadOpenDrawing(*App.ActiveDocument(),
                               [&](std::int32_t Done, std::int32_t Total) {
                                 Told.emplace_back(Done, Total);
                                 return Told.size() < 3;
                               }),
               EWalkCancelled);
  ASSERT_EQ(Told.size(), 3u);
  EXPECT_EQ(Told[1].first, static_cast<std::int32_t>(255 * 100 / Squares)) << "the 256th entity of the first block";
  EXPECT_GT(Told[2].first, Told[1].first);
  EXPECT_LT(Told[2].first, 100) << "still inside the first block";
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
