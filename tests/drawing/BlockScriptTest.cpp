#include <gtest/gtest.h>

#include "platform/AnsiText.h"
#include "drawing/BlockScript.h"
#include "support/FileLines.h"

namespace {

// A version 1 symbol (21 modules, 29 with the quiet zone).
struct TVersion1 {
  TQRCodeSymbol Symbol;
  TVersion1() { Symbol.SetData(u"HELLO"); }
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
  ASSERT_EQ(Lines.size(), 25u + static_cast<std::size_t>(V.DarkModules()));
  EXPECT_EQ(Lines[0], ";;(defun makeQRblock(  / bk wh black white elast elast2)");
  EXPECT_EQ(Lines[1], "  (setq bk 250 black 0 wh 255 white 16777215)");
  EXPECT_EQ(Lines[2],
            "  (entmake (list (cons 0 \"BLOCK\") (cons 2 \"QR_HELLO\") (cons 8 \"0\") (cons 10 (list 0.0 0.0 0.0)) "
            "(cons 70 0)))");
  EXPECT_EQ(Lines[3],
            "  (entmake (list (cons 0 \"SOLID\") (cons 8 \"0\") (cons 62 wh)(cons 420 white)(cons 10 (list 0.0 0.0 "
            "0.0)) (cons 11 (list 29.0 0.0 0.0)) (cons 12 (list 0.0 -29.0 0.0)) (cons 13 (list 29.0 -29.0 0.0))))");
  EXPECT_EQ(Lines[4],
            "  (entmake (list (cons 0 \"SOLID\") (cons 8 \"0\") (cons 62 bk) (cons 420 black) (cons 10 (list 4.0 -4.0 "
            "0.0)) (cons 11 (list 5.0 -4.0 0.0)) (cons 12 (list 4.0 -5.0 0.0)) (cons 13 (list 5.0 -5.0 0.0))))");
  const std::vector<std::string> Closing = {
      "  (entmake (list (cons 0 \"ENDBLK\")))",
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
  EXPECT_NE(Lines[2].find("(cons 2 \" a\\\"b\\\\c \")"), std::string::npos) << "blanks kept, quote and backslash escaped";
  EXPECT_NE(Lines.end()[-15].find("\"_-INSERT\" \" a\\\"b\\\\c \" \"0,0\" 1.25 1.25 0)"), std::string::npos);
  // Modules of row 0 would sit at y 0; the top dark row (row 4) is -4.0, and
  // no coordinate anywhere is a negative zero.
  for (const std::string& Line : Lines) EXPECT_EQ(Line.find("-0.0"), std::string::npos) << Line;

  int Columns = 0;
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
  for (std::size_t I = 4; I < Lines.size() - 21; ++I) {
    double X = 0, Y = 0;
    ASSERT_EQ(std::sscanf(Lines[I].c_str() + Lines[I].find("(cons 10 (list ") + 15, "%lf %lf", &X, &Y), 2);
    Visited.emplace_back(static_cast<int>(X), static_cast<int>(-Y));
  }
  std::vector<std::pair<int, int>> Expected;
  for (int C = 0; C < 29; ++C)
    for (int R = 0; R < 29; ++R)
      if (V.Symbol.IsBlack(R, C)) Expected.emplace_back(C, R);
  EXPECT_EQ(Visited, Expected);
}
