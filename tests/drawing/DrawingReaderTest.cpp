// The drawing reader on drawings as others make them: symbols turned by
// each quarter turn or mirrored, several side by side, placements, and
// hostile files (long lines, numbers out of range, odd line ends).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "drawing/BlockScript.h"
#include "drawing/DrawingReader.h"
#include "drawing/LineFile.h"
#include "drawing/ModuleSquare.h"
#include "drawing/Outlines.h"
#include "text/NumberText.h"
#include "platform/AnsiText.h"
#include "qrcode/QRCodeSymbol.h"
#include "qrcode/SymbolRequest.h"
#include "text/ShiftJIS.h"
#include "text/TextCodec.h"

namespace {

using TMove = std::function<TDxfPoint3D(const TDxfPoint3D&)>;

// The SOLIDs of Symbol's dark modules, each corner moved by Move, as model
// space entities written by hand (group code and value lines, LF).
std::string Solids(const TQRCodeSymbol& Symbol, const TMove& Move) {
  std::string Out;
  VisitDarkSquares(Symbol, TBlockGeometry::Rectangles, {}, [&](const TModuleSquare& Square) {
    Out += "0\nSOLID\n8\n0\n62\n250\n";
    const TDxfPoint3D Corners[4] = {Move(Square.P1), Move(Square.P2), Move(Square.P3), Move(Square.P4)};
    for (int I = 0; I < 4; ++I)
      Out += std::to_string(10 + I) + "\n" + FormatShortest(Corners[I].X) + "\n" + std::to_string(20 + I) + "\n" +
             FormatShortest(Corners[I].Y) + "\n";
  });
  return Out;
}

std::string Drawing(const std::string& Entities) {
  return "0\nSECTION\n2\nENTITIES\n" + Entities + "0\nENDSEC\n0\nEOF\n";
}

std::unique_ptr<TQRCodeSymbol> Symbol(const std::u16string& Text) { return MakeSymbol({.Text = Text, .Level = ecoM}); }

}  // namespace

TEST(DrawingReader, EveryQuarterTurnAndMirrorImage) {
  const auto Code = Symbol(u"TURNED 42");
  struct TCase {
    const char* Why;
    TMove Move;
    std::int32_t Rotation;
    bool Mirrored;
  };
  const TCase Cases[] = {
      {"upright", [](const TDxfPoint3D& P) { return P; }, 0, false},
      {"90 degrees",
       [](const TDxfPoint3D& P) {
         return TDxfPoint3D{-P.Y, P.X, 0};
       },
       90, false},
      {"180 degrees",
       [](const TDxfPoint3D& P) {
         return TDxfPoint3D{-P.X, -P.Y, 0};
       },
       180, false},
      {"270 degrees",
       [](const TDxfPoint3D& P) {
         return TDxfPoint3D{P.Y, -P.X, 0};
       },
       270, false},
      {"mirrored",
       [](const TDxfPoint3D& P) {
         return TDxfPoint3D{-P.X, P.Y, 0};
       },
       0, true},
      {"mirrored top to bottom",
       [](const TDxfPoint3D& P) {
         return TDxfPoint3D{P.X, -P.Y, 0};
       },
       180, true},
      {"scaled, moved and turned",
       [](const TDxfPoint3D& P) {
         return TDxfPoint3D{1000 - 2.5 * P.Y, -300 + 2.5 * P.X, 0};
       },
       90, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TDrawingRead Read = ReadDrawing(Drawing(Solids(*Code, C.Move)));
    ASSERT_EQ(Read.Symbols.size(), 1u) << (Read.Problems.empty() ? "" : Read.Problems[0]);
    EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "TURNED 42");
    EXPECT_EQ(Read.Symbols[0].Rotation, C.Rotation);
    EXPECT_EQ(Read.Symbols[0].Mirrored, C.Mirrored);
  }
}

TEST(DrawingReader, SymbolsSideBySideAndTheirPlacements) {
  // Three symbols in model space, their quiet zones touching, one larger.
  const auto A = Symbol(u"FIRST"), B = Symbol(u"SECOND"),
             C = Symbol(u"the third symbol, a larger one than its neighbours");
  const auto At = [](double X, double Y) {
    return [X, Y](const TDxfPoint3D& P) { return TDxfPoint3D{P.X + X, P.Y + Y, 0}; };
  };
  const TDrawingRead Read =
      ReadDrawing(Drawing(Solids(*A, At(0, 0)) + Solids(*B, At(A->Columns(), 0)) + Solids(*C, At(0, -A->Rows()))));
  ASSERT_EQ(Read.Symbols.size(), 3u) << (Read.Problems.empty() ? "" : Read.Problems[0]);
  EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "FIRST");
  EXPECT_EQ(Read.Symbols[1].Reading.Bytes, "SECOND");
  EXPECT_EQ(Read.Symbols[2].Reading.Bytes, "the third symbol, a larger one than its neighbours");
  EXPECT_TRUE(Read.Problems.empty());

  // A block and two INSERTs of it: the definition once, both placements.
  const std::string Block =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nQR_A\n70\n0\n" + Solids(*A, At(0, 0)) + "0\nENDBLK\n0\nENDSEC\n";
  const std::string Inserts =
      "0\nINSERT\n2\nQR_A\n10\n100\n20\n50\n41\n2.5\n42\n2.5\n50\n90\n0\nINSERT\n2\nQR_A\n10\n-7\n20\n0\n";
  const TDrawingRead Placed = ReadDrawing(Block + Drawing(Inserts));
  ASSERT_EQ(Placed.Symbols.size(), 1u);
  EXPECT_EQ(Placed.Symbols[0].BlockName, "QR_A");
  ASSERT_EQ(Placed.Symbols[0].Placements.size(), 2u);
  const TPlacement& First = Placed.Symbols[0].Placements[0];
  EXPECT_EQ(First.X, 100);
  EXPECT_EQ(First.Y, 50);
  EXPECT_EQ(First.XScale, 2.5);
  EXPECT_EQ(First.Rotation, 90);
  EXPECT_EQ(Placed.Symbols[0].Placements[1].X, -7);
  EXPECT_EQ(Placed.Symbols[0].Placements[1].XScale, 1);
}

TEST(DrawingReader, HostileAndUnusualFiles) {
  const auto Code = Symbol(u"HELLO");
  const std::string Good = Drawing(Solids(*Code, [](const TDxfPoint3D& P) { return P; }));
  const auto Replaced = [](std::string Text, const std::string& From, const std::string& To) {
    Text.replace(Text.find(From), From.size(), To);
    return Text;
  };
  std::string CrOnly = Good;
  for (char& C : CrOnly)
    if (C == '\n') C = '\r';
  const std::string Long(30000, '7');
  struct TCase {
    const char* Why;
    std::string Bytes;
    std::size_t Symbols;
    std::string Problem;
  };
  const TCase Cases[] = {
      {"CR-only line ends", CrOnly, 1, ""},
      {"a leading byte-order mark", "\xEF\xBB\xBF" + Good, 1, ""},
      // The one square is left out and said; the symbol reads without it.
      {"a 30,000-digit coordinate", Replaced(Good, "10\n4\n", "10\n" + Long + "\n"), 1,
       "line 12: a coordinate that is no finite number"},
      {"a group code out of range", Replaced(Good, "0\nSOLID", "1e40\nSOLID"), 0, "line 5 is no DXF group code"},
      {"a colour out of range", Replaced(Good, "62\n250", "62\n1e40"), 1, "the colour is no whole number"},
      {"a TEXT of 30,000 characters", Replaced(Good, "0\nENDSEC", "0\nTEXT\n1\n" + Long + "\n0\nENDSEC"), 1, ""},
      {"a binary DXF", std::string("AutoCAD Binary DXF\r\n\x1A", 21) + std::string(10, '\0'), 0, "a binary DXF"},
      {"a triangle is no module", Drawing("0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n-1\n"), 0,
       "no QR symbol in the file"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TDrawingRead Read = ReadDrawing(C.Bytes);
    EXPECT_EQ(Read.Symbols.size(), C.Symbols) << (Read.Problems.empty() ? "" : Read.Problems[0]);
    if (C.Problem.empty()) {
      EXPECT_TRUE(Read.Problems.empty()) << Read.Problems[0];
    } else {
      ASSERT_FALSE(Read.Problems.empty());
      EXPECT_NE(Read.Problems[0].find(C.Problem), std::string::npos) << Read.Problems[0];
    }
  }
  // A script line of 20,000 characters that looks like ours: read, no crash.
  const std::string Script =
      "(entmake (list (cons 0 \"BLOCK\") (cons 2 \"" + std::string(20000, 'A') + "\") (cons 8 \"0\")))\n";
  EXPECT_FALSE(ReadDrawing(Script).Problems.empty());
}

// Blocks inside blocks: their placements are counted before any is made
// (a 16 KB file of arrays inside arrays places nothing and says so), a
// block inside itself is said as such, a placement whose scale is no finite
// number or too small to draw is said and left out, and turns are brought
// into 0-360 degrees.
TEST(DrawingReader, BlocksInsideBlocks) {
  const auto Code = Symbol(u"NESTED");
  const auto Block = [](const std::string& Name, const std::string& Entities) {
    return "0\nBLOCK\n2\n" + Name + "\n70\n0\n" + Entities + "0\nENDBLK\n";
  };
  const auto Insert = [](const std::string& Name, const std::string& Groups = "") {
    return "0\nINSERT\n2\n" + Name + "\n10\n0\n20\n0\n" + Groups;
  };
  const auto Array = [](const std::string& Name) {
    return "0\nMINSERT\n2\n" + Name + "\n10\n0\n20\n0\n70\n100\n71\n100\n44\n50\n45\n50\n";
  };
  const auto Ten = [&](const std::string& Name) {
    std::string Out;
    for (int I = 0; I < 10; ++I) Out += Insert(Name);
    return Out;
  };
  const auto File = [&](const std::string& Blocks, const std::string& Top) {
    return "0\nSECTION\n2\nBLOCKS\n" + Block("QR_A", Solids(*Code, [](const TDxfPoint3D& P) { return P; })) + Blocks +
           "0\nENDSEC\n" + Drawing(Top);
  };
  struct TCase {
    const char* Why;
    std::string Bytes;
    std::size_t Placements;
    std::string Problem;
  };
  const TCase Cases[] = {
      {"an array of 10,000 inside an array of 10,000", File(Block("ROW", Array("QR_A")), Array("ROW")), 0,
       "more than 100000 times"},
      {"a block holding an array of itself", File(Block("SELF", Insert("QR_A") + Array("SELF")), Insert("SELF")), 1,
       "block SELF holds itself (SELF -> SELF)"},
      {"three blocks in a ring, ten inserts each",
       File(Block("R1", Insert("QR_A") + Ten("R2")) + Block("R2", Ten("R3")) + Block("R3", Ten("R1")), Insert("R1")), 1,
       "block R1 holds itself (R1 -> R2 -> R3 -> R1)"},
      {"scales of 1e99 inside 1e99",
       File(Block("BIG", Insert("QR_A", "41\n1e99\n42\n1e99\n")), Insert("BIG", "41\n1e99\n42\n1e99\n")), 0,
       "no finite number"},
      {"scales of 1e-300 inside 1e-300",
       File(Block("TINY", Insert("QR_A", "41\n1e-300\n42\n1e-300\n")), Insert("TINY", "41\n1e-300\n42\n1e-300\n")), 0,
       "no finite number"},
      {"turns of 500 and 399 degrees",
       File(Block("TURNED", Insert("QR_A", "50\n399\n")), Insert("TURNED", "50\n500\n")), 1, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TDrawingRead Read = ReadDrawing(C.Bytes);
    ASSERT_EQ(Read.Symbols.size(), 1u);
    EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "NESTED");
    EXPECT_EQ(Read.Symbols[0].Placements.size(), C.Placements);
    for (const TPlacement& P : Read.Symbols[0].Placements) {
      EXPECT_TRUE(std::isfinite(P.XScale) && P.XScale != 0 && std::isfinite(P.X));
      EXPECT_TRUE(P.Rotation >= 0 && P.Rotation < 360) << P.Rotation;
    }
    if (C.Problem.empty()) {
      EXPECT_TRUE(Read.Problems.empty()) << Read.Problems[0];
    } else {
      ASSERT_EQ(Read.Problems.size(), 1u);
      EXPECT_NE(Read.Problems[0].find(C.Problem), std::string::npos) << Read.Problems[0];
    }
  }
  EXPECT_NEAR(ReadDrawing(Cases[5].Bytes).Symbols[0].Placements[0].Rotation, 179, 1e-9);
}

namespace {

// A HATCH in model space with the polyline paths of Loops (corners x, y),
// written by hand; Extra groups go after the entity's colour.
std::string HatchDrawing(const std::vector<std::vector<std::pair<std::string, std::string>>>& Loops,
                         const std::string& Extra = "", const std::string& PathExtra = "") {
  std::string Out = "0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n62\n250\n" + Extra +
                    "10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n" + std::to_string(Loops.size()) + "\n";
  for (const auto& Loop : Loops) {
    Out += "92\n3\n72\n0\n73\n1\n93\n" + std::to_string(Loop.size()) + "\n";
    for (const auto& [X, Y] : Loop) Out += "10\n" + X + "\n20\n" + Y + "\n" + PathExtra;
    Out += "97\n0\n";
  }
  return Out + "75\n0\n76\n1\n98\n1\n10\n0.5\n20\n0.5\n0\nENDSEC\n0\nEOF\n";
}

}  // namespace

// Hatches: the symbol's outlines read back, mirrored too; shapes no symbol
// has (off the grid, arcs, without area, absurd extents) left out without a
// problem, as a triangle is.
TEST(DrawingReader, HatchesReadAndHatchesLeftOut) {
  TSymbolRequest Request;
  Request.Text = u"HATCH";
  TQRCodeSymbol Symbol;
  MakeSymbol(Request, {}, [&](TQRCodeSymbol& Made) {
    Symbol.SetData(Made.Data());
    Symbol.SetErrorCorrectionOrdinal(Made.ErrorCorrectionOrdinal());
  });
  std::vector<std::vector<std::pair<std::string, std::string>>> Loops, Mirrored;
  for (const TOutline& Outline : SymbolOutlines(Symbol)) {
    Loops.emplace_back();
    Mirrored.emplace_back();
    for (const TOutlineCorner& C : Outline.Corners) {
      Loops.back().emplace_back(std::to_string(C.Column), std::to_string(-C.Row));
      Mirrored.back().emplace_back(std::to_string(-C.Column), std::to_string(-C.Row));
    }
  }
  const TDrawingRead Read = ReadDrawing(HatchDrawing(Loops));
  ASSERT_EQ(Read.Symbols.size(), 1u);
  EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "HATCH");
  // Drawn with its extrusion pointing down, as mirroring a hatch leaves it.
  const TDrawingRead Flipped = ReadDrawing(HatchDrawing(Mirrored, "210\n0\n220\n0\n230\n-1\n"));
  ASSERT_EQ(Flipped.Symbols.size(), 1u);
  EXPECT_FALSE(Flipped.Symbols[0].Mirrored);

  struct TCase {
    const char* What;
    std::string Bytes;
  };
  auto OffGrid = Loops;
  OffGrid[0][0].first += ".5";
  const TCase Cases[] = {
      {"the background colour", HatchDrawing(Loops, "62\n255\n")},
      {"a corner off the grid", HatchDrawing(OffGrid)},
      {"arcs", HatchDrawing(Loops, "", "42\n0.5\n")},
      {"no area", HatchDrawing({{{"1", "1"}, {"1", "1"}, {"1", "1"}}})},
      {"an extent of 1e300 with a step of 1", HatchDrawing({{{"0", "0"}, {"1", "0"}, {"1", "1e300"}, {"0", "1e300"}}})},
      {"a column of 1e300 modules and no row", HatchDrawing({{{"0", "0"}, {"1e300", "0"}}})},
      {"a number of paths that is no count", "0\nSECTION\n2\nENTITIES\n0\nHATCH\n91\n-4\n92\n2\n0\nENDSEC\n0\nEOF\n"},
      {"cut off in its paths", HatchDrawing(Loops).substr(0, 300)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const TDrawingRead Left = ReadDrawing(C.Bytes);
    EXPECT_TRUE(Left.Symbols.empty());
  }
}

namespace {

// The symbol of Text (quiet zone of 4) with its margin, its dark modules.
struct THatchSymbol {
  std::int32_t Side = 0;
  std::function<bool(std::int32_t, std::int32_t)> Dark;
};

THatchSymbol SymbolOf(const std::u16string& Text, std::shared_ptr<TQRCodeSymbol>& Keep) {
  TSymbolRequest Request;
  Request.Text = Text;
  Keep = std::make_shared<TQRCodeSymbol>();
  MakeSymbol(Request, {}, [&](TQRCodeSymbol& Made) {
    Keep->SetData(Made.Data());
    Keep->SetErrorCorrectionOrdinal(Made.ErrorCorrectionOrdinal());
  });
  const TQRCodeSymbol* Symbol = Keep.get();
  return {Symbol->Rows(), [Symbol](std::int32_t R, std::int32_t C) { return Symbol->GetIsBlack(R, C); }};
}

std::string Num(double Value) { return FormatShortest(Value); }

// A solid HATCH of Paths boundary paths (Body), written by hand.
std::string HatchOfPaths(std::size_t Paths, const std::string& Body) {
  return "0\nHATCH\n8\n0\n62\n250\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n" + std::to_string(Paths) + "\n" +
         Body + "75\n0\n76\n1\n98\n0\n";
}

const std::string Entities = "0\nSECTION\n2\nENTITIES\n", EndOfFile = "0\nENDSEC\n0\nEOF\n";

}  // namespace

// Round dots as hatches: each dark module outside the finder patterns a
// circle (an edge path of one whole arc, of two half arcs, or a polyline
// path of two corners bulged by half circles), the finder patterns square
// paths; and a hatch that is an arc of less than a circle left out.
TEST(DrawingReader, HatchesOfRoundDotsReadAsModules) {
  std::shared_ptr<TQRCodeSymbol> Keep;
  const THatchSymbol Symbol = SymbolOf(u"DOTS 12", Keep);
  const std::int32_t Inner = Symbol.Side - 8;
  const auto InFinder = [&](std::int32_t R, std::int32_t C) {
    const auto Near = [](std::int32_t V, std::int32_t From) { return V >= From && V < From + 7; };
    return (Near(R, 4) && Near(C, 4)) || (Near(R, 4) && Near(C, Inner - 3)) || (Near(R, Inner - 3) && Near(C, 4));
  };
  std::string Squares, Dots;
  std::size_t SquareCount = 0, DotCount = 0;
  for (std::int32_t R = 0; R < Symbol.Side; ++R)
    for (std::int32_t C = 0; C < Symbol.Side; ++C) {
      if (!Symbol.Dark(R, C)) continue;
      const std::string X = Num(C + 0.5), Y = Num(-R - 0.5);
      if (InFinder(R, C)) {
        ++SquareCount;
        Squares += "92\n3\n72\n0\n73\n1\n93\n4\n10\n" + Num(C) + "\n20\n" + Num(-R) + "\n10\n" + Num(C + 1) + "\n20\n" +
                   Num(-R) + "\n10\n" + Num(C + 1) + "\n20\n" + Num(-R - 1) + "\n10\n" + Num(C) + "\n20\n" +
                   Num(-R - 1) + "\n97\n0\n";
        continue;
      }
      ++DotCount;
      const std::string Arc = "72\n2\n10\n" + X + "\n20\n" + Y + "\n40\n0.4\n";
      switch ((R + C) % 3) {
        case 0: Dots += "92\n1\n93\n1\n" + Arc + "50\n0\n51\n360\n73\n1\n97\n0\n"; break;
        case 1:
          Dots += "92\n1\n93\n2\n" + Arc + "50\n90\n51\n270\n73\n1\n" + Arc + "50\n270\n51\n90\n73\n1\n97\n0\n";
          break;
        default:
          Dots += "92\n3\n72\n1\n73\n1\n93\n2\n10\n" + Num(C + 0.1) + "\n20\n" + Y + "\n42\n1\n10\n" + Num(C + 0.9) +
                  "\n20\n" + Y + "\n42\n1\n97\n0\n";
      }
    }
  const TDrawingRead Read =
      ReadDrawing(Entities + HatchOfPaths(SquareCount, Squares) + HatchOfPaths(DotCount, Dots) + EndOfFile);
  ASSERT_EQ(Read.Symbols.size(), 1u);
  EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "DOTS 12");
  EXPECT_NEAR(Read.Symbols[0].ModuleSize, 1, 1e-9);

  // Three quarters of a circle, or a bulge of another arc, is no dot: the
  // hatch is left out, and the finder patterns alone are no symbol.
  for (const std::string& Path :
       {std::string("92\n1\n93\n1\n72\n2\n10\n0\n20\n0\n40\n0.4\n50\n0\n51\n270\n73\n1\n"),
        std::string("92\n3\n72\n1\n73\n1\n93\n2\n10\n0\n20\n0\n42\n0.5\n10\n1\n20\n0\n42\n0.5\n")}) {
    const TDrawingRead Left =
        ReadDrawing(Entities + HatchOfPaths(SquareCount, Squares) + HatchOfPaths(1, Path) + EndOfFile);
    EXPECT_TRUE(Left.Symbols.empty());
  }
}

// A hatch of the symbol's outlines, and closed polylines whose width fills
// each module, turned by an angle (an exploded code that was inserted
// turned) and written to 6 decimals: read turned back, at that angle.
TEST(DrawingReader, HatchesAndPolylinesAtAnAngle) {
  std::shared_ptr<TQRCodeSymbol> Keep;
  const THatchSymbol Symbol = SymbolOf(u"TURNED", Keep);
  const std::vector<TOutline> Outlines = DarkOutlines(Symbol.Side, Symbol.Side, Symbol.Dark);
  for (const double Degrees : {1.0, 30.0, 137.0}) {
    SCOPED_TRACE(Degrees);
    const double Turn = Degrees * std::acos(-1.0) / 180, Cos = std::cos(Turn), Sin = std::sin(Turn);
    // To 6 decimals, as many programs write them.
    const auto Rounded = [](double V) { return Num(std::round(V * 1e6) / 1e6); };
    const auto Point = [&](double X, double Y) {
      return "10\n" + Rounded(100 + X * Cos - Y * Sin) + "\n20\n" + Rounded(50 + X * Sin + Y * Cos) + "\n";
    };
    std::string Paths, Polylines;
    for (const TOutline& Outline : Outlines) {
      Paths += "92\n3\n72\n0\n73\n1\n93\n" + std::to_string(Outline.Corners.size()) + "\n";
      for (const TOutlineCorner& C : Outline.Corners) Paths += Point(C.Column, -C.Row);
      Paths += "97\n0\n";
    }
    for (std::int32_t R = 0; R < Symbol.Side; ++R)
      for (std::int32_t C = 0; C < Symbol.Side; ++C)
        if (Symbol.Dark(R, C))
          Polylines += "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n43\n0.5\n" + Point(C + 0.25, -R - 0.25) +
                       Point(C + 0.75, -R - 0.25) + Point(C + 0.75, -R - 0.75) + Point(C + 0.25, -R - 0.75);
    for (const std::string& Drawing :
         {Entities + HatchOfPaths(Outlines.size(), Paths) + EndOfFile, Entities + Polylines + EndOfFile}) {
      const TDrawingRead Read = ReadDrawing(Drawing);
      ASSERT_EQ(Read.Symbols.size(), 1u);
      EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "TURNED");
      EXPECT_NEAR(Read.Symbols[0].Rotation, Degrees, 1e-3);
    }
  }
}

// A script written on a Japanese Windows (names in code page 932, a trail
// byte 0x5C among them) read where the code page is another: the names
// read as written, not as garbled bytes.
TEST(DrawingReader, AScriptWrittenInCodePage932ReadsItsNames) {
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"HELLO");
  const std::u16string Name = u"表ソ会議室";
  std::string Script = LineFileText(BuildBlockScript(Symbol, Name, 1.0));
  const std::string Utf8 = UTF16ToUTF8(Name), Cp932 = UTF16ToShiftJIS(Name).Bytes;
  ASSERT_EQ(Cp932.substr(0, 2), "\x95\x5C");
  // A single-byte code page of the system reads any bytes: the script is
  // its own then, as it was written in it.
  if (const auto Own = FromAnsiExact(Cp932); Own && *Own != Name)
    GTEST_SKIP() << "the system's code page is single-byte";
  std::size_t Replaced = 0;
  for (std::size_t At = Script.find(Utf8); At != std::string::npos;
       At = Script.find(Utf8, At + Cp932.size()), ++Replaced)
    Script.replace(At, Utf8.size(), Cp932);
  ASSERT_GT(Replaced, 0u);
  const TDrawingRead Read = ReadDrawing(Script);
  ASSERT_EQ(Read.Symbols.size(), 1u) << (Read.Problems.empty() ? "" : Read.Problems[0]);
  EXPECT_EQ(Read.Symbols[0].BlockName, Utf8);
  EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "HELLO");
}
