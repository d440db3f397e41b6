/*
 * Builds the text of one file holding many QR blocks, as DXF or as an AutoLISP script, in pieces
 * that the caller joins. DXF takes the start, the blocks, the entities, the placements and the
 * end, in that order; the script takes the start, the blocks with their placements, and the end. A
 * placement must carry the same name bytes as its definition, because an INSERT finds its block by
 * name. The script's pieces share the LISP variable made, zeroed at the start, raised for a
 * defined block and printed at the end.
 */
#include "drawing/BatchDrawing.h"

#include <algorithm>
#include <string>

#include "drawing/BlockDxf.h"
#include "drawing/BlockScript.h"
#include "drawing/LineFile.h"
#include "dxf/DxfBlocks.h"
#include "dxf/DxfCodePage.h"
#include "text/NumberText.h"
#include "platform/AnsiText.h"
#include "text/TextCodec.h"

namespace {

// The sink keeps a reference to Text, so it must not outlive that string.
TTextSink AppendingTo(std::string& Text) {
  return [&Text](std::string_view Item) {
    Text += Item;
    Text += "\r\n";
  };
}

// A number AutoLISP reads as a real: the shortest form, with ".0" where
// it would otherwise read as an integer.
std::string LispReal(double Value) {
  std::string Text = FormatShortest(Value);
  if (Text.find_first_of(".e") == std::string::npos) Text += ".0";
  return Text;
}

std::string ScriptPoint(const TDxfPoint3D& Point) {
  return "(list " + LispReal(Point.X) + " " + LispReal(Point.Y) + " " + LispReal(Point.Z) + ")";
}

}  // namespace

// Columns must not be 0 here, as the index is divided by it. With 4 columns, LargestSide 30 and
// Scale 1, index 5 falls in row 1, column 1: Width is 30, Band 3 and the insertion point (30,
// -36).
TBatchCell BatchCell(std::int32_t Index, std::int32_t Side, const TBatchLayout& Layout, std::size_t LabelCharacters) {
  const double Width = Layout.LargestSide * Layout.Scale;
  const double Band = Width / 10;  // room for the name beneath the symbol: two of these
  const std::int32_t Row = Index / Layout.Columns;
  const std::int32_t Column = Index % Layout.Columns;
  const TDxfPoint3D Insert{Column * Width, -Row * (Width + 2 * Band), 0};
  // Measured from this symbol's own side, so the name stays close under a small symbol: with Side
  // 25 in that cell the baseline lies at -36 - 25 - 3.75 = -64.75.
  const TDxfPoint3D Text{Insert.X, Insert.Y - Side * Layout.Scale - 1.25 * Band, 0};
  const double TextHeight = LabelCharacters > 10 ? Width / static_cast<double>(LabelCharacters) : Band;
  return {Insert, Text, TextHeight};
}

namespace {

std::u16string SafeName(const std::u16string& BlockName) {
  std::u16string Safe = SafeDxfFileName(BlockName);
  // SafeDxfFileName ends its result with these four characters, so the new size cannot fall below
  // zero.
  Safe.resize(Safe.size() - 4);  // ".dxf"
  return Safe;
}

}  // namespace

// The flags go from true to false and not back, so the order of the names does not matter. An
// ASCII name changes nothing, since both pages hold it.
void TBatchDxfCodePage::Add(const std::u16string& BlockName) {
  const std::u16string Safe = SafeName(BlockName);
  if (std::all_of(Safe.begin(), Safe.end(), [](char16_t C) { return C < 0x80; })) return;
  FAscii = false;
  FShiftJIS = FShiftJIS && DxfCodePageText(Safe, "ANSI_932").has_value();
  FWindows1252 = FWindows1252 && DxfCodePageText(Safe, "ANSI_1252").has_value();
}

std::string_view TBatchDxfCodePage::CodePage() const {
  if (FAscii) return {};
  if (FShiftJIS) return "ANSI_932";
  if (FWindows1252) return "ANSI_1252";
  return {};
}

// CodePage must be the one given to BatchDxfStart, or the header would announce another encoding
// than the names have.
std::optional<std::string> BatchDxfName(const std::u16string& BlockName, std::string_view CodePage) {
  return DxfCodePageText(SafeName(BlockName), CodePage);
}

std::optional<std::string> BatchScriptName(const std::u16string& BlockName) {
  // Escaping comes before the conversion: in code page 932 the second byte of a character can
  // equal a backslash, and escaping bytes would split it.
  return ToAnsiExact(LispEscaped(BlockName));
}

std::string BatchDxfStart(std::string_view CodePage) {
  TLineList Items;
  DxfWriteHeader(Items);
  DxfWriteLinetypeTable(Items);
  std::string Styles;
  AppendTextStyleTable(Styles);
  Items.push_back(std::move(Styles));
  DxfBeginBlocks(Items);
  std::string Text = LineFileText(Items);
  if (!CodePage.empty()) {
    // Right after $ACADVER, where readers look for it.
    static constexpr std::string_view Version = "$ACADVER\r\n  1\r\nAC1009\r\n";
    // The search text includes the version's value, so the new variable lands after the complete
    // $ACADVER entry.
    const std::size_t At = Text.find(Version);
    if (At != std::string::npos)
      Text.insert(At + Version.size(), "  9\r\n$DWGCODEPAGE\r\n  3\r\n" + std::string(CodePage) + "\r\n");
  }
  return Text;
}

void AppendBatchDxfBlock(std::string& Text, const TQRCodeSymbol& Symbol, std::string_view Name,
                         const TBlockStyle& Style) {
  const TTextSink Add = AppendingTo(Text);
  std::string Item;
  AppendBlockBegin(Item, Name);
  Add(Item);
  AppendBlockSolidLines(Text, Symbol, Style);
  Item.clear();
  AppendBlockEnd(Item);
  Add(Item);
}

std::string BatchDxfEntities() {
  TLineList Items;
  DxfBeginEntities(Items);
  return LineFileText(Items);
}

std::string BatchDxfPlacement(std::string_view Name, const TBatchCell& Cell, double Scale) {
  std::string Item;
  AppendInsert(Item, Name, Cell.Insert, Scale);
  AppendText(Item, Cell.Text, Cell.TextHeight, Name, JapaneseTextStyle);
  return Item + "\r\n";
}

std::string BatchDxfEnd() {
  TLineList Items;
  DxfWriteEnd(Items);
  return LineFileText(Items);
}

std::string BatchScriptStart() {
  // The labels' style, unless the drawing has one of that name already.
  const std::string Style = "\"" + std::string(JapaneseTextStyle) + "\"";
  // The style's height (group 40) of 0.0 leaves the size open, so that each TEXT entity can set
  // its own.
  return std::string(ScriptColourLine) + "\r\n  (setq made 0)\r\n  (if (not (tblsearch \"STYLE\" " + Style +
         ")) (entmake (list (cons 0 \"STYLE\") (cons 2 " + Style +
         ") (cons 70 0) (cons 40 0.0) (cons 41 1.0) (cons 50 0.0) (cons 71 0) (cons 42 2.5) (cons 3 \"" +
         std::string(JapaneseFontFile) + "\") (cons 4 \"\"))))\r\n";
}

TBatchScriptWords BatchScriptWords(const std::u16string& NotMade, const std::u16string& Made) {
  return {ToAnsi(u"\"\\n" + LispEscaped(NotMade) + u"\""), ToAnsi(u"\"" + LispEscaped(Made) + u"\"")};
}

void AppendBatchScriptBlock(std::string& Text, const TQRCodeSymbol& Symbol, std::string_view Name,
                            const TBlockStyle& Style, const TBatchScriptWords& Words) {
  EmitBlockDefinition(Symbol, Name, AppendingTo(Text), {}, Style);
  const std::string Literal = "\"" + std::string(Name) + "\"";
  // Asks the drawing after the definition has run, so a block the CAD program refused is reported
  // by name and not counted.
  Text += "  (if (tblsearch \"BLOCK\" " + Literal + ") (setq made (1+ made)) (princ (strcat " + Words.NotMade + " " +
          Literal + ")))\r\n";
}

std::string BatchScriptPlacement(std::string_view Name, const TBatchCell& Cell, double Scale) {
  const std::string Literal = "\"" + std::string(Name) + "\"";
  const std::string ScaleText = LispReal(Scale);
  return "  (entmake (list (cons 0 \"INSERT\") (cons 2 " + Literal + ") (cons 8 \"0\") (cons 10 " +
         ScriptPoint(Cell.Insert) + ") (cons 41 " + ScaleText + ") (cons 42 " + ScaleText + ") (cons 43 " + ScaleText +
         ")))\r\n" + "  (entmake (list (cons 0 \"TEXT\") (cons 8 \"0\") (cons 10 " + ScriptPoint(Cell.Text) +
         ") (cons 40 " + LispReal(Cell.TextHeight) + ") (cons 1 " + Literal + ") (cons 7 \"" +
         std::string(JapaneseTextStyle) + "\")))\r\n";
}

std::string BatchScriptEnd(const TBatchScriptWords& Words) {
  // The closing (princ) returns nothing visible, which keeps the load from echoing a value after
  // the message.
  return "  (princ (strcat \"\\n\" (itoa made) " + Words.Made + "))\r\n  (princ)\r\n";
}
