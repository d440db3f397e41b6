// The block files as independent tools read them: every DXF is read and
// audited by ezdxf, and the squares of both files, drawn as a picture, are
// decoded by zbar back to the symbol's text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>

#include "cad/BlockDxf.h"
#include "cad/BlockScript.h"
#include "cad/LineFile.h"
#include "qrcode/TextCodec.h"
#include "support/FileLines.h"
#include "support/TempDirectory.h"
#include "support/ZbarDecode.h"

namespace {

// Reads the generated block files back into lists of squares and compares them with the symbol
// they were made from. The DXF test writes one file per case, runs a Python script over all of
// them and parses its line-based report; the script test picks the squares out of the generated
// lines with a regular expression. Both then use the same two helpers, CheckSquares for count,
// colours and corners and DecodeSquares for the text. In both lists the first square is the
// background and each later one stands for a dark module.
struct TSquareRead {
  std::string Layer, Linetype;
  int Colour;
  double Corners[4][3];
};

std::string RunCommand(const std::string& Command) {
  // The deleter closes the pipe on return. The exit status is dropped, so a failed command shows
  // only in its output, and a failed popen gives an empty string.
  std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), &pclose);
  std::string Out;
  char Buffer[4096];
  while (Pipe && std::fgets(Buffer, sizeof Buffer, Pipe.get())) Out += Buffer;
  return Out;
}

// Marks the modules the squares cover and decodes the picture.
std::optional<std::string> DecodeSquares(const std::vector<TSquareRead>& Squares, int Size) {
  std::vector<std::vector<bool>> Dark(static_cast<std::size_t>(Size), std::vector<bool>(static_cast<std::size_t>(Size)));
  // Starts after the background, whose first corner (0, 0) would otherwise mark the module at row
  // 0, column 0 as dark.
  for (std::size_t I = 1; I < Squares.size(); ++I) {
    const int Column = static_cast<int>(Squares[I].Corners[0][0]);
    // The drawing's y axis points up and the symbol's top edge lies at y = 0, so rows are negated:
    // an upper left corner at (3, -2) is row 2, column 3.
    const int Row = static_cast<int>(-Squares[I].Corners[0][1]);
    if (Row >= 0 && Row < Size && Column >= 0 && Column < Size) Dark[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Column)] = true;
  }
  return DecodeGrid(Size, [&](int R, int C) { return Dark[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]; });
}

void CheckSquares(const std::vector<TSquareRead>& Squares, const TQRCodeSymbol& Symbol, int DarkModules) {
  // The extra one is the background, so Squares[0] exists past this line. A failed ASSERT leaves
  // only this function; the caller goes on to decode.
  ASSERT_EQ(Squares.size(), static_cast<std::size_t>(DarkModules) + 1);
  const double C = Symbol.Columns(), R = Symbol.Rows();
  // Same corner order as the modules, not a ring: a symbol of 21 modules gives (0, 0), (21, 0),
  // (0, -21), (21, -21).
  const double Background[4][3] = {{0, 0, 0}, {C, 0, 0}, {0, -R, 0}, {C, -R, 0}};
  EXPECT_EQ(Squares[0].Colour, 255);
  for (int K = 0; K < 4; ++K)
    for (int A = 0; A < 3; ++A) EXPECT_EQ(Squares[0].Corners[K][A], Background[K][A]);
  for (const TSquareRead& S : Squares) {
    EXPECT_EQ(S.Layer, "0");
    EXPECT_EQ(S.Linetype, "BYLAYER");
  }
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

}  // namespace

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
    // The override is global, so it is set only while this symbol is built and put back to 0
    // before anything else runs.
    ForcedVersionNumber = C.Forced;
    auto Symbol = std::make_unique<TQRCodeSymbol>();
    Symbol->SetData(C.Text);
    Symbol->SetErrorCorrectionOrdinal(C.Level);
    ForcedVersionNumber = 0;
    // Counted from the symbol itself, so the expected number of squares does not depend on the
    // writer under test.
    int Dark = 0;
    for (int R = 0; R < Symbol->Rows(); ++R)
      for (int Col = 0; Col < Symbol->Columns(); ++Col) Dark += Symbol->IsBlack(R, Col);
    Files.push_back(Directory / (std::to_string(Files.size()) + ".dxf"));
    WriteLineFile(Files.back(), BuildBlockDxf(*Symbol));
    Symbols.push_back(std::move(Symbol));
    DarkCounts.push_back(Dark);
  }

  std::string Command = QRCODE_SYSTEM_PYTHON " " QRCODE_READ_DXF_SCRIPT;
  // The quotes keep each path one shell word. The report is matched to the cases by position, so
  // the files are passed in case order.
  for (const auto& File : Files) Command += " '" + File.string() + "'";
  // Error output is merged in, so a Python failure arrives as lines of no known kind and fails the
  // test with its own text.
  std::istringstream Output(RunCommand(Command + " 2>&1"));
  std::vector<std::vector<TSquareRead>> Read;
  std::vector<std::string> Versions, Audits;
  for (std::string Line; std::getline(Output, Line);) {
    std::istringstream Fields(Line);
    std::string Kind;
    Fields >> Kind;
    if (Kind == "FILE") {
      // A FILE line opens a new list, and the SOLID lines after it go into that list.
      Read.emplace_back();
    } else if (Kind == "VERSION") {
      // Cuts the keyword and its blank: 8 characters for "VERSION ", 6 for "AUDIT " below.
      Versions.push_back(Line.substr(8));
    } else if (Kind == "AUDIT") {
      Audits.push_back(Line.substr(6));
    } else if (Kind == "SOLID") {
      TSquareRead S{};
      Fields >> S.Layer >> S.Linetype >> S.Colour;
      for (auto& Corner : S.Corners) Fields >> Corner[0] >> Corner[1] >> Corner[2];
      // back() needs a list, so a SOLID line before the first FILE line ends the test here.
      ASSERT_FALSE(Read.empty());
      Read.back().push_back(S);
    } else {
      ADD_FAILURE() << "ezdxf: " << Line;
    }
  }
  ASSERT_EQ(Read.size(), std::size(Cases)) << "is python3-ezdxf installed?";
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(Cases[I].Why);
    EXPECT_EQ(Versions[I], "AC1009");
    EXPECT_EQ(Audits[I], "0 0") << "errors and fixes of the audit";
    CheckSquares(Read[I], *Symbols[I], DarkCounts[I]);
    EXPECT_EQ(DecodeSquares(Read[I], Symbols[I]->Columns()), UTF16ToUTF8(Cases[I].Text));
  }
}

TEST(BlockFiles, ScriptSquaresDecode) {
  TQRCodeSymbol Symbol;
  const std::u16string Text = u"ブロック \"QR\" \\ test";
  Symbol.SetData(Text);
  Symbol.SetErrorCorrectionOrdinal(ecoM);
  const std::vector<std::string> Lines = FileLines(BuildBlockScript(Symbol, u"QR_test", 1.0));
  // Groups 1 and 2 are the two colour names, groups 3 to 14 the x, y and z of the four corners.
  const std::regex Solid(
      R"(\(cons 62 (wh|bk)\) ?\(cons 420 (white|black)\) ?\(cons 10 \(list (\S+) (\S+) (\S+)\)\) \(cons 11 \(list (\S+) (\S+) (\S+)\)\) \(cons 12 \(list (\S+) (\S+) (\S+)\)\) \(cons 13 \(list (\S+) (\S+) (\S+)\)\)\)\)$)");
  std::vector<TSquareRead> Squares;
  for (const std::string& Line : Lines) {
    std::smatch M;
    // Lines that do not match are skipped; a square written in another form is noticed as a wrong
    // count in CheckSquares.
    if (!std::regex_search(Line, M, Solid)) continue;
    // Only the colour comes from the script; layer and linetype are filled in with the values
    // CheckSquares expects.
    TSquareRead S{"0", "BYLAYER", M[1] == "wh" ? 255 : 250, {}};
    EXPECT_EQ(M[2] == "white", M[1] == "wh");
    // Corner K starts at group 3 + 3 * K: the y of the third corner (K = 2, A = 1) is group 10.
    for (int K = 0; K < 4; ++K)
      for (int A = 0; A < 3; ++A) S.Corners[K][A] = std::stod(M[static_cast<std::size_t>(3 + 3 * K + A)]);
    Squares.push_back(S);
  }
  int Dark = 0;
  for (int R = 0; R < Symbol.Rows(); ++R)
    for (int C = 0; C < Symbol.Columns(); ++C) Dark += Symbol.IsBlack(R, C);
  CheckSquares(Squares, Symbol, Dark);
  EXPECT_EQ(DecodeSquares(Squares, Symbol.Columns()), UTF16ToUTF8(Text));
}
