/*
 * Holds the block script to its exact text, then to the DXF file made from the same symbol. The
 * first tests compare lines, name escaping, scale, progress calls and module order on a small
 * version 1 symbol. The hatch test turns script and DXF into the same list of group codes and
 * values, so that they can be compared directly, and finally reads the script back as a drawing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "drawing/BlockDxf.h"
#include "drawing/BlockScript.h"
#include "drawing/DrawingReader.h"
#include "drawing/LineFile.h"
#include "drawing/Outlines.h"
#include "platform/AnsiText.h"
#include "qrcode/ErrorCorrection.h"
#include "support/FileLines.h"

namespace {

// A version 1 symbol (21 modules, 29 with the quiet zone).
struct TVersion1 {
  TQRCodeSymbol Symbol;
  TVersion1() { Symbol.SetData(u"HELLO"); }
  // Counts over the whole grid, quiet zone included, with the same row and column numbers the
  // script's coordinates use.
  int DarkModules() const {
    int Count = 0;
    for (int R = 0; R < Symbol.Rows(); ++R)
      for (int C = 0; C < Symbol.Columns(); ++C) Count += Symbol.IsBlack(R, C);
    return Count;
  }
};

}  // namespace

TEST(BlockScript, GoldenLinesOfVersion1) {
  TVersion1 V;
  ASSERT_EQ(V.Symbol.Columns(), 29);
  const std::vector<std::string> Lines = FileLines(BuildBlockScript(V.Symbol, u"QR_HELLO", 1.0));
  // The 25 fixed lines are four at the start, the background among them, and 21 at the end. The
  // assertion also makes the indexing below valid.
  ASSERT_EQ(Lines.size(), 25u + static_cast<std::size_t>(V.DarkModules()));
  EXPECT_EQ(Lines[0], ";;(defun makeQRblock(  / bk wh black white elast elast2)");
  EXPECT_EQ(Lines[1], "  (setq bk 250 black 0 wh 255 white 16777215)");
  EXPECT_EQ(Lines[2],
            "  (entmake (list (cons 0 \"BLOCK\") (cons 2 \"QR_HELLO\") (cons 8 \"0\") (cons 10 (list 0.0 0.0 0.0)) "
            "(cons 70 0)))");
  EXPECT_EQ(Lines[3],
            "  (entmake (list (cons 0 \"SOLID\") (cons 8 \"0\") (cons 62 wh)(cons 420 white)(cons 10 (list 0.0 0.0 "
            "0.0)) (cons 11 (list 29.0 0.0 0.0)) (cons 12 (list 0.0 -29.0 0.0)) (cons 13 (list 29.0 -29.0 0.0))))");
  // The first dark module is the corner of the finder pattern, at row 4, column 4 behind the quiet
  // zone. Its square therefore runs from (4, -4) to (5, -5).
  EXPECT_EQ(Lines[4],
            "  (entmake (list (cons 0 \"SOLID\") (cons 8 \"0\") (cons 62 bk) (cons 420 black) (cons 10 (list 4.0 -4.0 "
            "0.0)) (cons 11 (list 5.0 -4.0 0.0)) (cons 12 (list 4.0 -5.0 0.0)) (cons 13 (list 5.0 -5.0 0.0))))");
  // The message in Japanese is expected in the bytes of the ANSI code page, which is why that line
  // alone goes through ToAnsi.
  const std::vector<std::string> Closing = {"  (entmake (list (cons 0 \"ENDBLK\")))",
                                            " (if (not (tblsearch \"BLOCK\" \"QR_HELLO\"))",
                                            ToAnsi(u"    (princ \"\\nブロックの作成に失敗しました.\")"),
                                            "   (progn",
                                            "      (setvar \"CMDECHO\" 0)",
                                            "      (setq elast (entlast))",
                                            "      (command \"_-INSERT\" \"QR_HELLO\" \"0,0\" 1 1 0)",
                                            "      (setq elast2 (entlast))",
                                            "      (if (not (equal elast elast2))",
                                            "        (progn",
                                            "          (command \"_COPYBASE\" \"0,0\" elast2 \"\")",
                                            "          (command \"_ERASE\" elast2 \"\")",
                                            "          (setvar \"CMDECHO\" 1)",
                                            "          (command \"_PASTECLIP\")",
                                            "        )",
                                            "      )",
                                            "      (setvar \"CMDECHO\" 1)",
                                            "    )",
                                            "  )",
                                            "  (princ)",
                                            ";;)"};
  EXPECT_EQ(std::vector<std::string>(Lines.end() - 21, Lines.end()), Closing);
}

TEST(BlockScript, NameScaleAndTopRow) {
  TVersion1 V;
  const std::vector<std::string> Lines = FileLines(BuildBlockScript(V.Symbol, u" a\"b\\c ", 1.25));
  EXPECT_NE(Lines[2].find("(cons 2 \" a\\\"b\\\\c \")"), std::string::npos)
      << "blanks kept, quote and backslash escaped";
  // The insert command is the seventh of the 21 closing lines, thus 15 from the end. The scale
  // appears twice, for x and for y.
  EXPECT_NE(Lines.end()[-15].find("\"_-INSERT\" \" a\\\"b\\\\c \" \"0,0\" 1.25 1.25 0)"), std::string::npos);
  // Modules of row 0 would sit at y 0; the top dark row (row 4) is -4.0, and
  // no coordinate anywhere is a negative zero.
  for (const std::string& Line : Lines) EXPECT_EQ(Line.find("-0.0"), std::string::npos) << Line;

  int Columns = 0;
  // The script itself is dropped here; only the progress calls matter. They must come once per
  // column, from 0 to 28, each with the total of 29.
  BuildBlockScript(V.Symbol, u"X", 1.0, [&](int Column, int Count) {
    EXPECT_EQ(Column, Columns++);
    EXPECT_EQ(Count, 29);
  });
  EXPECT_EQ(Columns, 29);
}

TEST(BlockScript, ModulesColumnByColumn) {
  TVersion1 V;
  const std::vector<std::string> Lines = FileLines(BuildBlockScript(V.Symbol, u"X", 1.0));
  // Each dark-module line names its square; read back the upper-left corner.
  std::vector<std::pair<int, int>> Visited;
  // Leaves out the four opening lines and the 21 closing ones, so that just the dark modules
  // remain.
  for (std::size_t I = 4; I < Lines.size() - 21; ++I) {
    double X = 0, Y = 0;
    // 15 is the length of the text searched for, so the scan starts at the x value.
    ASSERT_EQ(std::sscanf(Lines[I].c_str() + Lines[I].find("(cons 10 (list ") + 15, "%lf %lf", &X, &Y), 2);
    Visited.emplace_back(static_cast<int>(X), static_cast<int>(-Y));
  }
  std::vector<std::pair<int, int>> Expected;
  // The column is the outer loop because the order counts: the lists are compared element by
  // element, not as sets.
  for (int C = 0; C < 29; ++C)
    for (int R = 0; R < 29; ++R)
      if (V.Symbol.IsBlack(R, C)) Expected.emplace_back(C, R);
  EXPECT_EQ(Visited, Expected);
}

namespace {

using TGroupText = std::vector<std::pair<int, std::string>>;

// The groups of the script's hatch entmake: (cons C V) and (list C x y [z])
// as the DXF writes them (a point as C, C+10, C+20).
TGroupText ScriptHatchGroups(const std::string& Script) {
  TGroupText Groups;
  // Cuts the script from the hatch's first pair to just before the pair that ends the block.
  const std::size_t Start = Script.find("(cons 0 \"HATCH\")");
  const std::size_t End = Script.find("(cons 0 \"ENDBLK\")", Start);
  std::istringstream In(Script.substr(Start, End - Start));
  std::string Token;
  while (In >> Token) {
    // Tokens are split at blanks, so a pair is seen only if a blank stands before its opening
    // bracket.
    if (Token != "(cons" && Token != "(list") continue;
    const bool Point = Token == "(list";
    int Code = 0;
    if (!(In >> Code)) break;  // the next entmake's own list
    std::string Value;
    if (!Point) {
      In >> Value;
      while (Value.back() == ')') Value.pop_back();
      // A DXF file writes strings without quotes, so they are removed for the comparison.
      if (Value.size() >= 2 && Value.front() == '"') Value = Value.substr(1, Value.size() - 2);
      Groups.emplace_back(Code, Value);
      continue;
    }
    // A point becomes one group per axis: (list 10 4.0 -4.0 0.0) gives 10 with 4, 20 with -4 and
    // 30 with 0.
    for (int Axis = 0; In >> Value; ++Axis) {
      // Must be noted before the brackets are stripped, since the closing bracket is what marks
      // the last axis.
      const bool Last = Value.back() == ')';
      while (!Value.empty() && Value.back() == ')') Value.pop_back();
      if (Value.size() > 2 && Value.ends_with(".0")) Value.resize(Value.size() - 2);
      Groups.emplace_back(Code + 10 * Axis, Value == "-0" ? "0" : Value);
      if (Last) break;
    }
  }
  return Groups;
}

// The groups of the file's HATCH entity, its handle and owner left out.
TGroupText DxfHatchGroups(const std::string& Dxf) {
  TGroupText Groups;
  std::istringstream In(Dxf);
  std::string Code, Value;
  bool Inside = false;
  // A DXF file is pairs of lines, a group code and then its value.
  while (std::getline(In, Code) && std::getline(In, Value)) {
    if (!Value.empty() && Value.back() == '\r') Value.pop_back();
    const int C = std::stoi(Code);
    // Code 0 begins an entity, so the first one after the hatch ends it. The hatch's own 0 group
    // is kept, as the script's list starts with it too.
    if (C == 0) {
      if (Inside) break;
      Inside = Value == "HATCH";
    }
    if (!Inside || C == 5 || C == 330) continue;
    while (!Value.empty() && Value.front() == ' ') Value.erase(0, 1);
    Groups.emplace_back(C, Value);
  }
  return Groups;
}

}  // namespace

// The script's hatch is the DXF file's, group for group (the script's
// colour is its variable, and it adds the true colour), in lists that
// close, with as many paths and corners as it says.
TEST(BlockScript, TheHatchIsTheDxfFilesHatch) {
  for (const std::int32_t Version : {1, 7, 40}) {
    SCOPED_TRACE(Version);
    const TForcedVersionScope Forced(Version);
    TQRCodeSymbol Symbol;
    Symbol.SetData(u"HATCH");
    const TBlockStyle Hatch{true, TBlockGeometry::Hatch};
    const std::string Script = LineFileText(BuildBlockScript(Symbol, u"QR_H", 1.0, {}, Hatch));
    const std::string Dxf = LineFileText(BuildBlockDxf(Symbol, {}, Hatch));
    int Depth = 0;
    // Brackets in comment lines count as well: the one left open by the commented defun line is
    // closed by the commented last line, so the sum still returns to 0.
    for (const char C : Script) {
      Depth += C == '(' ? 1 : C == ')' ? -1 : 0;
      ASSERT_GE(Depth, 0);
    }
    EXPECT_EQ(Depth, 0);
    TGroupText FromScript = ScriptHatchGroups(Script);
    TGroupText FromDxf = DxfHatchGroups(Dxf);
    // Without this, two empty lists would compare equal and the test would pass on nothing.
    ASSERT_FALSE(FromDxf.empty());
    // The colour: 250 in the file, the script's variables bk and black.
    std::erase(FromScript, std::pair<int, std::string>(420, "black"));
    for (auto& [Code, Value] : FromScript)
      if (Code == 62 && Value == "bk") Value = "250";
    EXPECT_EQ(FromScript, FromDxf);
    // Paths and their corners as counted.
    std::size_t Paths = 0, Corners = 0, Declared = 0, Said = 0;
    // Group 91 gives the number of paths, 92 begins each path and 93 gives its number of corners.
    // Points before the first 92 are not counted, because the hatch's elevation point also uses
    // code 10.
    for (const auto& [Code, Value] : FromDxf) {
      if (Code == 91) Said = std::stoul(Value);
      if (Code == 92) ++Paths;
      if (Code == 93) Declared += std::stoul(Value);
      if (Code == 10 && Paths > 0) ++Corners;
    }
    EXPECT_EQ(Paths, Said);
    EXPECT_EQ(Corners, Declared);
    // Ties the counts to the symbol itself, as script and file could agree with each other and
    // still both lack an outline.
    EXPECT_EQ(Paths, SymbolOutlines(Symbol).size());
    // And the script reads back as the symbol it draws.
    const TDrawingRead Read = ReadDrawing(Script);
    ASSERT_EQ(Read.Symbols.size(), 1u) << (Read.Problems.empty() ? "" : Read.Problems[0]);
    EXPECT_EQ(Read.Symbols[0].BlockName, "QR_H");
    EXPECT_EQ(Read.Symbols[0].Reading.Bytes, "HATCH");
    EXPECT_EQ(Read.Symbols[0].Reading.Version, Version);
  }
}
