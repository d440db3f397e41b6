#pragma once
// The squares a QR block is made of, in block coordinates: one drawing unit
// per module, base point (0,0,0) at the top-left corner of the quiet zone,
// x to the right with the column, y downward (negative) with the row, z 0.
// Corners in SOLID order: P1 upper left, P2 upper right, P3 lower left,
// P4 lower right.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "drawing/BlockStyle.h"
#include "dxf/MakeR12Dxf_V.h"
#include "dxf/TextSink.h"
#include "qrcode/QRCodeSymbol.h"

struct TModuleSquare {
  TDxfPoint3D P1, P2, P3, P4;
};

// The whole symbol with its quiet zone, Columns x Rows modules.
TModuleSquare BackgroundSquare(std::int32_t Columns, std::int32_t Rows);
// The module at Row, Column (both from 0, quiet zone included).
TModuleSquare ModuleSquare(std::int32_t Row, std::int32_t Column);
// Rows x Columns modules from Row, Column: the same corner order.
TModuleSquare RectangleSquare(std::int32_t Row, std::int32_t Column, std::int32_t Rows, std::int32_t Columns);

// Called before the modules of column Column (0-based) of Columns.
using TColumnHook = std::function<void(std::int32_t Column, std::int32_t Columns)>;

// Number of dark modules (quiet zone included, where there are none).
std::int32_t DarkModuleCount(const TQRCodeSymbol& Symbol);

// Visits the dark modules column by column from column 0 and, within a
// column, row by row from row 0. OnColumn (may be empty) runs once per column.
void VisitDarkModules(const TQRCodeSymbol& Symbol, const TColumnHook& OnColumn,
                      const std::function<void(std::int32_t Row, std::int32_t Column)>& OnModule);

// The squares of the dark modules in Geometry, column by column: for
// Modules (and Hatch, which has no squares) each dark module from row 0 down, for Rectangles each rectangle
// of the minimum partition by its top-left module. OnColumn (may be empty)
// runs once per column of modules either way.
void VisitDarkSquares(const TQRCodeSymbol& Symbol, TBlockGeometry Geometry, const TColumnHook& OnColumn,
                      const std::function<void(const TModuleSquare& Square)>& OnSquare);

// The dark squares as items of a line list: one item per column (none for a
// column without squares), built by AppendSquare, which adds a square's lines
// to the item (with CR LF between lines). OnColumn (may be empty) runs before
// each column. The item's buffer is reused, so a whole file never has to be
// held.
void EmitSquareColumns(const TQRCodeSymbol& Symbol, TBlockGeometry Geometry, const TTextSink& Sink,
                       const TColumnHook& OnColumn, std::size_t BytesPerSquare,
                       const std::function<void(std::string& Item, const TModuleSquare& Square)>& AppendSquare);
