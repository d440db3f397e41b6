/*
 * Writes a QR symbol as DXF SOLID records and derives the file name from the block's name.
 * EmitBlockDxf sends a complete file to a sink piece by piece, and BuildBlockDxf collects the same
 * pieces in a list. AppendBlockSolidLines puts just the solids into a caller's buffer, for use
 * inside a block definition. DxfPath joins the directory with the name SafeDxfFileName has made
 * fit for a file.
 */
#include "drawing/BlockDxf.h"

#include "drawing/HatchDxf.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view Layer = "0";
constexpr std::string_view Linetype = "BYLAYER";
constexpr std::int32_t BackgroundColour = 255;
constexpr std::int32_t ModuleColour = 250;
// A SOLID record of a module with its CR LF, coordinates of up to four characters.
constexpr std::size_t MaxSolidRecord = 220;

void WriteSquare(TLineList& List, const TModuleSquare& Square, std::int32_t Colour) {
  DxfWriteSolid(List, Square.P1, Square.P2, Square.P3, Square.P4, Layer, Linetype, Colour);
}

bool IsForbidden(char16_t C) {
  return C < 0x20 || C == 0x7F || std::u16string_view(u"/\\:<>\"|?*").find(C) != std::u16string_view::npos;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9: Windows opens the device for such a
// base name whatever follows the first period.
bool IsDeviceName(std::u16string_view Base) {
  while (!Base.empty() && (Base.back() == u' ' || Base.back() == u'.')) Base.remove_suffix(1);
  // Trailing blanks and periods are gone by now, so "con " is compared as "CON". Upper-casing
  // touches ASCII letters only, which is enough for these names.
  std::u16string Upper(Base);
  for (char16_t& C : Upper)
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
  static constexpr std::array<std::u16string_view, 4> Plain = {u"CON", u"PRN", u"AUX", u"NUL"};
  if (std::find(Plain.begin(), Plain.end(), Upper) != Plain.end()) return true;
  // COM1 matches, while COM0 and COM10 do not.
  return Upper.size() == 4 && (Upper.starts_with(u"COM") || Upper.starts_with(u"LPT")) && Upper[3] >= u'1' &&
         Upper[3] <= u'9';
}

}  // namespace

namespace {

void EmitBlockSolids(const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TColumnHook& OnColumn,
                     const TBlockStyle& Style) {
  // The background goes out first, so that the modules come later in the file and are drawn over
  // it.
  if (Style.Background) {
    TLineList Background;
    WriteSquare(Background, BackgroundSquare(Symbol.Columns(), Symbol.Rows()), BackgroundColour);
    Sink(Background.front());
  }
  EmitSquareColumns(Symbol, Style.Geometry, Sink, OnColumn, MaxSolidRecord,
                    [](std::string& Item, const TModuleSquare& Square) {
                      AppendSolid(Item, Square.P1, Square.P2, Square.P3, Square.P4, Layer, Linetype, ModuleColour);
                    });
}

}  // namespace

// Keeps the order, layer, linetype and colours of EmitBlockSolids; a change to one belongs in the
// other too, or batch blocks would differ from single files.
void AppendBlockSolidLines(std::string& Text, const TQRCodeSymbol& Symbol, const TBlockStyle& Style) {
  const auto Append = [&](const TModuleSquare& Square, std::int32_t Colour) {
    AppendSolid(Text, Square.P1, Square.P2, Square.P3, Square.P4, Layer, Linetype, Colour);
    Text += "\r\n";
  };
  if (Style.Background) Append(BackgroundSquare(Symbol.Columns(), Symbol.Rows()), BackgroundColour);
  VisitDarkSquares(Symbol, Style.Geometry, {}, [&](const TModuleSquare& Square) { Append(Square, ModuleColour); });
}

void EmitBlockDxf(const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TColumnHook& OnColumn,
                  const TBlockStyle& Style) {
  if (Style.Geometry == TBlockGeometry::Hatch) {
    // The hatch is made as a whole, so the hook hears once, with column 0 and the total.
    // EmitHatchDxf writes its own header and end, hence the return before the R12 ones.
    if (OnColumn) OnColumn(0, Symbol.Columns());
    EmitHatchDxf(Symbol, Sink, Style);
    return;
  }
  TLineList Start;
  DxfWriteHeader(Start);
  DxfWriteLinetypeTable(Start);
  DxfBeginEntities(Start);
  for (const std::string& Item : Start) Sink(Item);
  EmitBlockSolids(Symbol, Sink, OnColumn, Style);

  TLineList End;
  DxfWriteEnd(End);
  for (const std::string& Item : End) Sink(Item);
}

TLineList BuildBlockDxf(const TQRCodeSymbol& Symbol, const TColumnHook& OnColumn, const TBlockStyle& Style) {
  TLineList List;
  EmitBlockDxf(
      Symbol, [&](std::string_view Item) { List.emplace_back(Item); }, OnColumn, Style);
  return List;
}

std::u16string SafeDxfFileName(const std::u16string& BlockName) {
  std::u16string Name = BlockName;
  std::replace_if(Name.begin(), Name.end(), IsForbidden, u'_');
  // Tested after the replacement, on the part before the first period, or on the whole name when
  // there is none: "nul.txt" becomes "_nul.txt.dxf".
  if (IsDeviceName(std::u16string_view(Name).substr(0, Name.find(u'.')))) Name.insert(Name.begin(), u'_');
  return Name + u".dxf";
}

std::filesystem::path DxfPath(const std::filesystem::path& ExecutableDirectory, const std::u16string& BlockName) {
  // With separators and colons replaced, the right side cannot be an absolute path, which
  // operator/ would take in place of the directory.
  return ExecutableDirectory / std::filesystem::path(SafeDxfFileName(BlockName));
}
