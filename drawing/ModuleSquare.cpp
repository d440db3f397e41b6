/*
 * Turns rows and columns of modules into corner points and walks a symbol's dark area in column
 * order. VisitDarkSquares chooses between single modules and merged rectangles, and
 * EmitSquareColumns sits on top of it, gathering the squares of each column into one item for the
 * sink.
 */
#include "drawing/ModuleSquare.h"

#include <vector>

#include "drawing/RectanglePartition.h"

namespace {

// Integer negation first, so that row 0 gives 0 and never -0.
double Down(std::int32_t Units) { return static_cast<double>(-Units); }

}  // namespace

TModuleSquare BackgroundSquare(std::int32_t Columns, std::int32_t Rows) {
  return {{0, 0, 0},
          {static_cast<double>(Columns), 0, 0},
          {0, Down(Rows), 0},
          {static_cast<double>(Columns), Down(Rows), 0}};
}

// Row 2, column 3 spans x 3 to 4 and y -2 to -3, so P1 is (3, -2) and P4 is (4, -3).
TModuleSquare ModuleSquare(std::int32_t Row, std::int32_t Column) {
  const double Left = Column;
  const double Right = Column + 1;
  return {{Left, Down(Row), 0}, {Right, Down(Row), 0}, {Left, Down(Row + 1), 0}, {Right, Down(Row + 1), 0}};
}

TModuleSquare RectangleSquare(std::int32_t Row, std::int32_t Column, std::int32_t Rows, std::int32_t Columns) {
  const double Left = Column;
  const double Right = Column + Columns;
  return {{Left, Down(Row), 0}, {Right, Down(Row), 0}, {Left, Down(Row + Rows), 0}, {Right, Down(Row + Rows), 0}};
}

void VisitDarkSquares(const TQRCodeSymbol& Symbol, TBlockGeometry Geometry, const TColumnHook& OnColumn,
                      const std::function<void(const TModuleSquare& Square)>& OnSquare) {
  if (Geometry != TBlockGeometry::Rectangles) {
    VisitDarkModules(Symbol, OnColumn,
                     [&](std::int32_t Row, std::int32_t Column) { OnSquare(ModuleSquare(Row, Column)); });
    return;
  }
  const std::vector<TModuleRectangle> Rectangles =
      PartitionIntoRectangles(Symbol.Rows(), Symbol.Columns(),
                              [&](std::int32_t Row, std::int32_t Column) { return Symbol.IsBlack(Row, Column); });
  // Next only moves forward, so the rectangles must come sorted by their left column: one out of
  // order would stop the walk there and drop it and those after it. The hook still runs for
  // columns where no rectangle starts.
  std::size_t Next = 0;
  for (std::int32_t Column = 0; Column < Symbol.Columns(); ++Column) {
    if (OnColumn) OnColumn(Column, Symbol.Columns());
    for (; Next < Rectangles.size() && Rectangles[Next].Column == Column; ++Next) {
      const TModuleRectangle& R = Rectangles[Next];
      OnSquare(RectangleSquare(R.Row, R.Column, R.Rows, R.Columns));
    }
  }
}

void EmitSquareColumns(const TQRCodeSymbol& Symbol, TBlockGeometry Geometry, const TTextSink& Sink,
                       const TColumnHook& OnColumn, std::size_t BytesPerSquare,
                       const std::function<void(std::string& Item, const TModuleSquare& Square)>& AppendSquare) {
  std::string Item;
  // Room for a column with every module dark, so that appending need not grow the buffer if
  // BytesPerSquare is large enough.
  Item.reserve(static_cast<std::size_t>(Symbol.Rows()) * BytesPerSquare);
  const auto Flush = [&] {
    if (!Item.empty()) Sink(Item);
    Item.clear();
  };
  VisitDarkSquares(
      Symbol, Geometry,
      [&](std::int32_t Column, std::int32_t Columns) {
        // The previous column goes out before the caller's hook runs, so by then the sink has
        // everything to the left of Column. On the first column the item is empty and nothing is
        // sent.
        Flush();
        if (OnColumn) OnColumn(Column, Columns);
      },
      [&](const TModuleSquare& Square) { AppendSquare(Item, Square); });
  // No hook follows the last column, so its squares would be lost without this.
  Flush();
}

void VisitDarkModules(const TQRCodeSymbol& Symbol, const TColumnHook& OnColumn,
                      const std::function<void(std::int32_t Row, std::int32_t Column)>& OnModule) {
  const std::int32_t Columns = Symbol.Columns();
  const std::int32_t Rows = Symbol.Rows();
  // Columns form the outer loop so that a column's modules arrive together, which the flush per
  // column in EmitSquareColumns depends on.
  for (std::int32_t Column = 0; Column < Columns; ++Column) {
    if (OnColumn) OnColumn(Column, Columns);
    for (std::int32_t Row = 0; Row < Rows; ++Row)
      if (Symbol.IsBlack(Row, Column)) OnModule(Row, Column);
  }
}

std::int32_t DarkModuleCount(const TQRCodeSymbol& Symbol) {
  std::int32_t Count = 0;
  for (std::int32_t Row = 0; Row < Symbol.Rows(); ++Row)
    for (std::int32_t Column = 0; Column < Symbol.Columns(); ++Column) Count += Symbol.IsBlack(Row, Column) ? 1 : 0;
  return Count;
}
