#pragma once
// Many QR blocks in one file: a DXF R12 drawing whose blocks section defines
// one block per symbol, or one AutoLISP script that defines them all. With a
// layout, each block is also inserted, in a grid of cells as large as the
// largest symbol, with its name as text beneath it. Each part comes as file
// text (every line ended by CR LF), so that the blocks can be made apart,
// side by side, and written in order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/BlockStyle.h"
#include "dxf/MakeR12Dxf_V.h"
#include "qrcode/QRCodeSymbol.h"

struct TBatchLayout {
  std::int32_t Columns = 0;      // blocks per row; 0: define only, insert nothing
  double Scale = 1.0;            // drawing units per module of the inserts
  std::int32_t LargestSide = 0;  // modules, quiet zone included, of the largest symbol
};

// Where the block of the Index-th code (from 0) goes: its insertion point
// (the top-left corner of its quiet zone) and its name's baseline start,
// with the text height. Cells are LargestSide x Scale wide and that plus a
// fifth of that tall. The name's text is a tenth of the cell's width high,
// lower where the name has more than ten characters (LabelCharacters), so
// that at most one text height a character it stays inside its cell: no
// glyph of a CAD font is wider than its height, a full-width kanji included.
struct TBatchCell {
  TDxfPoint3D Insert;
  TDxfPoint3D Text;
  double TextHeight;
};
TBatchCell BatchCell(std::int32_t Index, std::int32_t Side, const TBatchLayout& Layout, std::size_t LabelCharacters);

// The code page the names of a batch DXF are written in, chosen on all of
// them: none while every name is ASCII (the file as it always was); else
// "ANSI_932" where code page 932 holds every name, else "ANSI_1252" where
// that does; else none, each character beyond ASCII as \U+XXXX, which
// strict readers (ezdxf's readfile) refuse in a table name of an R12 file.
class TBatchDxfCodePage {
 public:
  void Add(const std::u16string& BlockName);
  std::string_view CodePage() const;

 private:
  bool FAscii = true, FShiftJIS = true, FWindows1252 = true;
};

// The name as the DXF carries it: the safe file name the DXF route gives the
// block (without ".dxf"), in the code page (DxfCodePageText; without one in
// ASCII, DxfUnicodeText). Nothing when it holds a character the code page
// lacks or one beyond U+FFFF.
std::optional<std::string> BatchDxfName(const std::u16string& BlockName, std::string_view CodePage = {});
// The name as the script's literals carry it: escaped, in the ANSI code
// page. Nothing when the code page lacks one of its characters.
std::optional<std::string> BatchScriptName(const std::u16string& BlockName);

// DXF: the header (naming CodePage, if any, as $DWGCODEPAGE) and tables,
// then the start of the blocks section.
std::string BatchDxfStart(std::string_view CodePage = {});
// One block definition: BLOCK, the SOLIDs the single-block file holds,
// ENDBLK; appended to Text (whose buffer a caller may reuse).
void AppendBatchDxfBlock(std::string& Text, const TQRCodeSymbol& Symbol, std::string_view Name,
                         const TBlockStyle& Style);
// The end of the blocks section and the start of the entities.
std::string BatchDxfEntities();
// The INSERT and the TEXT of one block (layout only).
std::string BatchDxfPlacement(std::string_view Name, const TBatchCell& Cell, double Scale);
// The end of the entities and of the file.
std::string BatchDxfEnd();

// Script: the colour variables and the count of blocks made.
std::string BatchScriptStart();
// The script's two messages in the language of the program that writes
// it, made once as the script's literals (quoted, in the ANSI code page):
// before the name of a block that could not be defined, and after the
// number of blocks made.
struct TBatchScriptWords {
  std::string NotMade, Made;
};
TBatchScriptWords BatchScriptWords(const std::u16string& NotMade, const std::u16string& Made);
// One block's definition lines (as the single-block script has them), then
// a line that counts it when the drawing has it and says so when not;
// appended to Text.
void AppendBatchScriptBlock(std::string& Text, const TQRCodeSymbol& Symbol, std::string_view Name,
                            const TBlockStyle& Style, const TBatchScriptWords& Words);
// The INSERT and TEXT entities of one block (layout only).
std::string BatchScriptPlacement(std::string_view Name, const TBatchCell& Cell, double Scale);
// The message with the number of blocks made, and a quiet end.
std::string BatchScriptEnd(const TBatchScriptWords& Words);
