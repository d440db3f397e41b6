/*
 * Turns modules into drawing coordinates, one unit to a module, with row 0 at Y 0 and later rows
 * below it. VisitDarkModules sets the walking order, column by column from the top, and
 * EmitModuleColumns builds on it to gather each column's text into one item for the sink.
 */
#include "cad/ModuleSquare.h"

namespace {

// Integer negation first, so that row 0 gives 0 and never -0.
double Down(std::int32_t Units) { return static_cast<double>(-Units); }

}  // namespace

TModuleSquare BackgroundSquare(std::int32_t Columns, std::int32_t Rows) {
  return {{0, 0, 0}, {static_cast<double>(Columns), 0, 0}, {0, Down(Rows), 0}, {static_cast<double>(Columns), Down(Rows), 0}};
}

// Corners run left to right along the top, then along the bottom: row 2, column 3 gives (3, -2),
// (4, -2), (3, -3), (4, -3).
TModuleSquare ModuleSquare(std::int32_t Row, std::int32_t Column) {
  const double Left = Column;
  const double Right = Column + 1;
  return {{Left, Down(Row), 0}, {Right, Down(Row), 0}, {Left, Down(Row + 1), 0}, {Right, Down(Row + 1), 0}};
}

void VisitDarkModules(const TQRCodeSymbol& Symbol, const TColumnHook& OnColumn,
                      const std::function<void(std::int32_t Row, std::int32_t Column)>& OnModule) {
  const std::int32_t Columns = Symbol.Columns();
  const std::int32_t Rows = Symbol.Rows();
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

void EmitModuleColumns(const TQRCodeSymbol& Symbol, const TItemSink& Sink, const TColumnHook& OnColumn,
                       std::size_t BytesPerModule,
                       const std::function<void(std::string& Item, std::int32_t Row, std::int32_t Column)>& AppendModule) {
  std::string Item;
  Item.reserve(static_cast<std::size_t>(Symbol.Rows()) * BytesPerModule);
  const auto Flush = [&] {
    if (!Item.empty()) Sink(Item);
    Item.clear();
  };
  VisitDarkModules(
      Symbol,
      [&](std::int32_t Column, std::int32_t Columns) {
        // Sends the previous column's item before the next begins; it is empty before column 0 and
        // after a column without dark modules, and then nothing is sent.
        Flush();
        if (OnColumn) OnColumn(Column, Columns);
      },
      [&](std::int32_t Row, std::int32_t Column) { AppendModule(Item, Row, Column); });
  // No hook call follows the last column, so its item goes out here.
  Flush();
}
