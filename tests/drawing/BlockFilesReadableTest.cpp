// The block files as independent tools read them: every DXF is read and
// audited by ezdxf, and the squares of both files, drawn as a picture, are
// decoded by zbar back to the symbol's text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>

#include "drawing/BlockDxf.h"
#include "drawing/BlockScript.h"
#include "drawing/LineFile.h"
#include "support/CommandRun.h"
#include "support/FileLines.h"
#include "support/TempDirectory.h"
#include "support/ZbarDecode.h"
#include "text/TextCodec.h"

namespace {

// One SOLID as read from a DXF file or from the script, so that both go through the same checks.
// The corners are upper left, upper right, lower left, lower right, each as x, y, z. Y is zero or
// negative inside the symbol, since rows count downwards.
struct TSquareRead {
  std::string Layer, Linetype;
  int Colour;
  double Corners[4][3];
};

// Marks the modules the squares cover and decodes the picture.
std::optional<std::string> DecodeSquares(const std::vector<TSquareRead>& Squares, int Size) {
  std::vector<std::vector<bool>> Dark(static_cast<std::size_t>(Size),
                                      std::vector<bool>(static_cast<std::size_t>(Size)));
  // Starts at 1 because square 0 is taken to be the background. Only the module at the upper left
  // corner is marked, so this suits lists with a background and one square per module, not merged
  // rectangles.
  for (std::size_t I = 1; I < Squares.size(); ++I) {
    // The corner (4, -6) stands for column 4, row 6.
    const int Column = static_cast<int>(Squares[I].Corners[0][0]);
    const int Row = static_cast<int>(-Squares[I].Corners[0][1]);
    if (Row >= 0 && Row < Size && Column >= 0 && Column < Size)
      Dark[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Column)] = true;
  }
  return DecodeGrid(Size, [&](int R, int C) { return Dark[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]; });
}

// Checks the default style: the background first, then one unit square per dark module. A failed
// ASSERT leaves only this function, so the calling test still goes on to decode the squares.
void CheckSquares(const std::vector<TSquareRead>& Squares, const TQRCodeSymbol& Symbol, int DarkModules) {
  // The extra one is the background. Passing this also guarantees that Squares[0] exists for the
  // checks below.
  ASSERT_EQ(Squares.size(), static_cast<std::size_t>(DarkModules) + 1);
  const double C = Symbol.Columns(), R = Symbol.Rows();
  const double Background[4][3] = {{0, 0, 0}, {C, 0, 0}, {0, -R, 0}, {C, -R, 0}};
  EXPECT_EQ(Squares[0].Colour, 255);
  for (int K = 0; K < 4; ++K)
    for (int A = 0; A < 3; ++A) EXPECT_EQ(Squares[0].Corners[K][A], Background[K][A]);
  for (const TSquareRead& S : Squares) {
    EXPECT_EQ(S.Layer, "0");
    EXPECT_EQ(S.Linetype, "BYLAYER");
  }
  // The coordinates are whole numbers, which a double holds exactly, so plain equality is enough
  // here.
  for (std::size_t I = 1; I < Squares.size(); ++I) {
    const auto& P = Squares[I].Corners;
    ASSERT_EQ(Squares[I].Colour, 250);
    // Upper left, upper right, lower left, lower right, one unit apart.
    ASSERT_TRUE(P[1][0] == P[0][0] + 1 && P[1][1] == P[0][1] && P[2][0] == P[0][0] && P[2][1] == P[0][1] - 1 &&
                P[3][0] == P[0][0] + 1 && P[3][1] == P[0][1] - 1)
        << "square " << I;
  }
}

struct TCase {
  const char* Why;
  std::u16string Text;
  TErrorCorrectionOrdinal Level;
  int Forced;
};

// What the reader script prints for one file: the rest of its VERSION and AUDIT lines as text, and
// its SOLID lines in the order printed.
struct TFileRead {
  std::string Version, Audit;
  std::vector<TSquareRead> Squares;
};

// Every file as ezdxf reads it; a line ezdxf prints that is none of these
// fails the test.
std::vector<TFileRead> ReadWithEzdxf(const std::vector<std::filesystem::path>& Files) {
  // Both names are string literals set by the build and joined with the blank between them. The
  // quotes around each path keep a path with blanks as one argument.
  std::string Command = QRCODE_SYSTEM_PYTHON " " QRCODE_READ_DXF_SCRIPT;
  for (const auto& File : Files) Command += " '" + File.string() + "'";
  // Error output is merged into the normal output, so that a Python traceback or a missing module
  // shows up as unknown lines and fails the test below with its text.
  std::istringstream Output(RunCommand(Command + " 2>&1").Output);
  std::vector<TFileRead> Read;
  for (std::string Line; std::getline(Output, Line);) {
    std::istringstream Fields(Line);
    std::string Kind;
    Fields >> Kind;
    // A FILE line opens a new entry and the lines after it fill that entry. Any other line before
    // the first FILE line falls through to the failure, because there is no entry to fill.
    if (Kind == "FILE") {
      Read.emplace_back();
    } else if (Kind == "VERSION" && !Read.empty()) {
      // Skips the seven letters of the keyword and the blank after it; AUDIT below has five
      // letters, hence 6.
      Read.back().Version = Line.substr(8);
    } else if (Kind == "AUDIT" && !Read.empty()) {
      Read.back().Audit = Line.substr(6);
    } else if (Kind == "SOLID" && !Read.empty()) {
      TSquareRead S{};
      Fields >> S.Layer >> S.Linetype >> S.Colour;
      for (auto& Corner : S.Corners) Fields >> Corner[0] >> Corner[1] >> Corner[2];
      Read.back().Squares.push_back(S);
    } else {
      ADD_FAILURE() << "ezdxf: " << Line;
    }
  }
  return Read;
}

// The squares of the script's SOLID lines, as a reader of the script sees them.
std::vector<TSquareRead> ScriptSquares(const std::vector<std::string>& Lines) {
  // Group 1 is the colour variable, group 2 the true colour, and groups 3 to 14 are the four
  // corners with three numbers each. The blank after the first pair is optional because the
  // background line has none while the module lines have one.
  const std::regex Solid(
      R"(\(cons 62 (wh|bk)\) ?\(cons 420 (white|black)\) ?\(cons 10 \(list (\S+) (\S+) (\S+)\)\) \(cons 11 \(list (\S+) (\S+) (\S+)\)\) \(cons 12 \(list (\S+) (\S+) (\S+)\)\) \(cons 13 \(list (\S+) (\S+) (\S+)\)\)\)\)$)");
  std::vector<TSquareRead> Squares;
  for (const std::string& Line : Lines) {
    std::smatch M;
    if (!std::regex_search(Line, M, Solid)) continue;
    // 255 and 250 are the values the script gives to wh and bk at its start. Layer and line type
    // are filled in rather than read, so for a script the checks of those two fields say nothing.
    TSquareRead S{"0", "BYLAYER", M[1] == "wh" ? 255 : 250, {}};
    EXPECT_EQ(M[2] == "white", M[1] == "wh");
    // Corner K, axis A is group 3 + 3 * K + A: the y of the third corner (K 2, A 1) is group 10.
    for (int K = 0; K < 4; ++K)
      for (int A = 0; A < 3; ++A) S.Corners[K][A] = std::stod(M[static_cast<std::size_t>(3 + 3 * K + A)]);
    Squares.push_back(S);
  }
  return Squares;
}

// Each dark square (colour 250) painted onto the module grid: every dark
// module exactly once, no light one, and the SOLID corner order of an
// axis-aligned rectangle on the grid.
::testing::AssertionResult PaintsTheSymbol(const std::vector<TSquareRead>& Squares, const TQRCodeSymbol& Symbol) {
  std::vector<int> Count(static_cast<std::size_t>(Symbol.Rows() * Symbol.Columns()), 0);
  for (const TSquareRead& S : Squares) {
    // The background is told by its colour and not by its place, so lists with and without one are
    // both accepted.
    if (S.Colour != 250) continue;
    const auto& P = S.Corners;
    // Y is negated to give rows, so Top is less than Bottom. Corners (4, -4), (11, -4), (4, -5),
    // (11, -5) give columns 4 up to but not including 11 in row 4, which is seven modules.
    const double Left = P[0][0], Top = -P[0][1], Right = P[1][0], Bottom = -P[2][1];
    if (P[1][1] != P[0][1] || P[2][0] != Left || P[3][0] != Right || P[3][1] != P[2][1] || Right <= Left ||
        Bottom <= Top || Left != std::floor(Left) || Top != std::floor(Top) || Right != std::floor(Right) ||
        Bottom != std::floor(Bottom))
      return ::testing::AssertionFailure() << "not a rectangle on the grid in SOLID order at " << Left << "," << Top;
    for (int R = static_cast<int>(Top); R < static_cast<int>(Bottom); ++R)
      for (int C = static_cast<int>(Left); C < static_cast<int>(Right); ++C) {
        // Must come before the count, because a column past the right edge would otherwise be
        // counted as a module of the next row.
        if (R < 0 || C < 0 || R >= Symbol.Rows() || C >= Symbol.Columns())
          return ::testing::AssertionFailure() << "outside the symbol";
        ++Count[static_cast<std::size_t>(R * Symbol.Columns() + C)];
      }
  }
  for (int R = 0; R < Symbol.Rows(); ++R)
    for (int C = 0; C < Symbol.Columns(); ++C)
      if (Count[static_cast<std::size_t>(R * Symbol.Columns() + C)] != (Symbol.IsBlack(R, C) ? 1 : 0))
        return ::testing::AssertionFailure() << "module " << R << "," << C << " covered "
                                             << Count[static_cast<std::size_t>(R * Symbol.Columns() + C)] << " times";
  return ::testing::AssertionSuccess();
}

}  // namespace

// Builds a file per case, has ezdxf read them all in one run, then compares each with its symbol.
// Symbols and dark counts are kept in lists parallel to the files because the comparison comes
// only after that run.
TEST(BlockFiles, ReadableByEzdxfAndDecodable) {
  const TCase Cases[] = {
      {"version 1", u"HELLO", ecoM, 0},
      {"Japanese text", u"日本語のQRコード https://example.com/", ecoQ, 0},
      {"version 40", u"QRCODE", ecoH, 40},
  };
  const TTempDirectory Temporary("qrcode-blockfiles");
  const std::filesystem::path& Directory = Temporary.Path();
  std::vector<std::filesystem::path> Files;
  std::vector<std::unique_ptr<TQRCodeSymbol>> Symbols;
  std::vector<int> DarkCounts;
  for (const TCase& C : Cases) {
    auto Symbol = std::make_unique<TQRCodeSymbol>();
    {
      // Lives just for these braces: text and level are set while it is in force, and it is gone
      // before the next case.
      const TForcedVersionScope Forced(C.Forced);
      Symbol->SetData(C.Text);
      Symbol->SetErrorCorrectionOrdinal(C.Level);
    }
    int Dark = 0;
    for (int R = 0; R < Symbol->Rows(); ++R)
      for (int Col = 0; Col < Symbol->Columns(); ++Col) Dark += Symbol->IsBlack(R, Col);
    Files.push_back(Directory / (std::to_string(Files.size()) + ".dxf"));
    WriteLineFile(Files.back(), BuildBlockDxf(*Symbol));
    Symbols.push_back(std::move(Symbol));
    DarkCounts.push_back(Dark);
  }

  const std::vector<TFileRead> Read = ReadWithEzdxf(Files);
  // Stops here when the number of entries is wrong, since the loop below indexes Read by case.
  ASSERT_EQ(Read.size(), std::size(Cases)) << "is python3-ezdxf installed?";
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(Cases[I].Why);
    // The DXF version code of releases 11 and 12.
    EXPECT_EQ(Read[I].Version, "AC1009");
    EXPECT_EQ(Read[I].Audit, "0 0") << "errors and fixes of the audit";
    CheckSquares(Read[I].Squares, *Symbols[I], DarkCounts[I]);
    // The decoder returns an optional, so a picture it cannot read compares unequal to the text
    // instead of passing as empty.
    EXPECT_EQ(DecodeSquares(Read[I].Squares, Symbols[I]->Columns()), UTF16ToUTF8(Cases[I].Text));
  }
}

TEST(BlockFiles, ScriptSquaresDecode) {
  TQRCodeSymbol Symbol;
  // Quotes, a backslash and Japanese text are in the symbol's data, not in the block name, so they
  // have to come back through the modules alone.
  const std::u16string Text = u"ブロック \"QR\" \\ test";
  Symbol.SetData(Text);
  Symbol.SetErrorCorrectionOrdinal(ecoM);
  const std::vector<TSquareRead> Squares = ScriptSquares(FileLines(BuildBlockScript(Symbol, u"QR_test", 1.0)));
  int Dark = 0;
  for (int R = 0; R < Symbol.Rows(); ++R)
    for (int C = 0; C < Symbol.Columns(); ++C) Dark += Symbol.IsBlack(R, C);
  CheckSquares(Squares, Symbol, Dark);
  EXPECT_EQ(DecodeSquares(Squares, Symbol.Columns()), UTF16ToUTF8(Text));
}

// Two symbols in three styles, each as DXF and as script. Unlike the test above, the squares may
// be merged and the background may be absent, so coverage is compared module by module instead of
// square by square.
TEST(BlockFiles, EveryStyleReadsBackToTheSymbol) {
  struct TStyleCase {
    const char* Why;
    TBlockStyle Style;
  };
  const TStyleCase Styles[] = {
      {"no background", {false, TBlockGeometry::Modules}},
      {"rectangles", {true, TBlockGeometry::Rectangles}},
      {"rectangles without background", {false, TBlockGeometry::Rectangles}},
  };
  const TCase Symbols[] = {{"version 1", u"HELLO", ecoM, 0}, {"version 40", u"QRCODE", ecoH, 40}};
  const TTempDirectory Temporary("qrcode-blockstyles");
  std::vector<std::filesystem::path> Files;
  std::vector<std::unique_ptr<TQRCodeSymbol>> Built;
  for (const TCase& C : Symbols) {
    Built.push_back(std::make_unique<TQRCodeSymbol>());
    {
      const TForcedVersionScope Forced(C.Forced);
      Built.back()->SetData(C.Text);
      Built.back()->SetErrorCorrectionOrdinal(C.Level);
    }
    for (const TStyleCase& S : Styles) {
      Files.push_back(Temporary.Path() / (std::to_string(Files.size()) + ".dxf"));
      WriteLineFile(Files.back(), BuildBlockDxf(*Built.back(), {}, S.Style));
    }
  }
  const std::vector<TFileRead> Read = ReadWithEzdxf(Files);
  ASSERT_EQ(Read.size(), Files.size()) << "is python3-ezdxf installed?";
  // Counts through Read in the order the files were written, symbols outside and styles inside:
  // the third style of the second symbol is file 5.
  std::size_t File = 0;
  for (std::size_t Sym = 0; Sym < std::size(Symbols); ++Sym) {
    const TQRCodeSymbol& Symbol = *Built[Sym];
    std::size_t Dark = 0;
    for (int R = 0; R < Symbol.Rows(); ++R)
      for (int C = 0; C < Symbol.Columns(); ++C) Dark += Symbol.IsBlack(R, C) ? 1u : 0u;
    for (const TStyleCase& S : Styles) {
      SCOPED_TRACE(std::string(Symbols[Sym].Why) + ", " + S.Why);
      const TFileRead& Dxf = Read[File++];
      const std::vector<TSquareRead> Script =
          ScriptSquares(FileLines(BuildBlockScript(Symbol, u"QR", 1.0, {}, S.Style)));
      for (const std::vector<TSquareRead>* Squares : {&Dxf.Squares, &Script}) {
        // With a background the first square must be 255; without one it must be a dark square.
        // The test for emptiness guards the access to the first element.
        EXPECT_EQ(!Squares->empty() && (*Squares)[0].Colour == 255, S.Style.Background)
            << "the background first, or none";
        EXPECT_TRUE(PaintsTheSymbol(*Squares, Symbol));
        // Leaves the number of dark squares, the background taken off where the style has one.
        const std::size_t Solids = Squares->size() - (S.Style.Background ? 1 : 0);
        if (S.Style.Geometry == TBlockGeometry::Rectangles) {
          // Merging has to pay: a rectangle must cover more than two dark modules on average, so
          // 300 dark modules allow at most 149 rectangles.
          EXPECT_LT(Solids * 2, Dark) << "merged";
        } else {
          EXPECT_EQ(Solids, Dark);
        }
        // Painted as a picture, the squares decode to the text.
        std::vector<std::vector<bool>> Grid(static_cast<std::size_t>(Symbol.Rows()),
                                            std::vector<bool>(static_cast<std::size_t>(Symbol.Columns())));
        // Fills the whole extent of each square, which merged rectangles need; DecodeSquares marks
        // only one module for each.
        for (const TSquareRead& Q : *Squares)
          if (Q.Colour == 250)
            for (int R = static_cast<int>(-Q.Corners[0][1]); R < static_cast<int>(-Q.Corners[2][1]); ++R)
              for (int C = static_cast<int>(Q.Corners[0][0]); C < static_cast<int>(Q.Corners[1][0]); ++C)
                Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)] = true;
        EXPECT_EQ(
            DecodeGrid(Symbol.Rows(),
                       [&](int R, int C) { return Grid[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]; }),
            UTF16ToUTF8(Symbols[Sym].Text));
      }
      EXPECT_EQ(Dxf.Audit, "0 0");
    }
  }
}
