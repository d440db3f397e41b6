#include "dxf/MakeR12Dxf_V.h"

#include <charconv>

#include "dxf/NumberText.h"

namespace {

constexpr std::string_view LineBreak = "\r\n";

void AppendRightAligned(std::string& Item, std::int32_t Value, std::size_t Width) {
  char Buffer[16];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  const auto Length = static_cast<std::size_t>(Result.ptr - Buffer);
  if (Length < Width) Item.append(Width - Length, ' ');
  Item.append(Buffer, Length);
}

// Starts a group: a line break unless the item is empty, then the code line.
void AppendCode(std::string& Item, std::int32_t Code) {
  if (!Item.empty()) Item += LineBreak;
  if (Code >= 0 && Code < 100) {
    // Two-digit codes, all that this writer uses, without number conversion.
    const char Line[5] = {' ', Code < 10 ? ' ' : static_cast<char>('0' + Code / 10), static_cast<char>('0' + Code % 10), '\r', '\n'};
    Item.append(Line, 5);
    return;
  }
  AppendRightAligned(Item, Code, 3);
  Item += LineBreak;
}

bool IsFlagCode(std::int32_t Code) { return Code == 70 || Code == 72 || Code == 73; }

// A list of (code, text) pairs as one item.
struct TGroup {
  std::int32_t Code;
  std::string_view Value;
};
void AppendGroups(TLineList& List, std::initializer_list<TGroup> Groups) {
  std::string Item;
  for (const TGroup& Group : Groups) AppendGroup(Item, Group.Code, Group.Value);
  List.push_back(std::move(Item));
}

}  // namespace

void AppendGroup(std::string& Item, std::int32_t Code, std::string_view Value) {
  AppendCode(Item, Code);
  Item += Value;
}

void AppendGroup(std::string& Item, std::int32_t Code, std::int32_t Value) {
  AppendCode(Item, Code);
  if (IsFlagCode(Code)) {
    AppendRightAligned(Item, Value, 6);
  } else {
    AppendRightAligned(Item, Value, 0);
  }
}

void AppendGroup(std::string& Item, std::int32_t Code, double Value) {
  AppendCode(Item, Code);
  AppendShortest(Item, Value);
}

void DxfWriteHeader(TLineList& List) {
  List.clear();
  AppendGroups(List, {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {9, "$CELTYPE"}, {6, "BYLAYER"},
                      {9, "$CECOLOR"}, {62, "256"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}});
}

void DxfWriteLinetypeTable(TLineList& List) {
  std::string Item;
  AppendGroup(Item, 0, std::string_view("TABLE"));
  AppendGroup(Item, 2, std::string_view("LTYPE"));
  AppendGroup(Item, 70, 2);
  AppendGroup(Item, 0, std::string_view("LTYPE"));
  AppendGroup(Item, 2, std::string_view("CONTINUOUS"));
  AppendGroup(Item, 70, 0);
  AppendGroup(Item, 3, std::string_view("Solid line"));
  AppendGroup(Item, 72, 65);
  AppendGroup(Item, 73, 0);
  AppendGroup(Item, 40, std::string_view("0.0"));
  AppendGroup(Item, 0, std::string_view("ENDTAB"));
  List.push_back(std::move(Item));
}

void DxfBeginEntities(TLineList& List) { AppendGroups(List, {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}); }

void DxfWriteSolid(TLineList& List, TDxfPoint3D P1, TDxfPoint3D P2, TDxfPoint3D P3, TDxfPoint3D P4,
                   std::string_view LayerName, std::string_view LinetypeName, std::int32_t Colour) {
  std::string Item;
  Item.reserve(256);
  AppendSolid(Item, P1, P2, P3, P4, LayerName, LinetypeName, Colour);
  List.push_back(std::move(Item));
}

void AppendSolid(std::string& Item, const TDxfPoint3D& P1, const TDxfPoint3D& P2, const TDxfPoint3D& P3,
                 const TDxfPoint3D& P4, std::string_view LayerName, std::string_view LinetypeName, std::int32_t Colour) {
  AppendGroup(Item, 0, std::string_view("SOLID"));
  AppendGroup(Item, 8, LayerName);
  AppendGroup(Item, 6, LinetypeName);
  AppendGroup(Item, 62, Colour);
  AppendGroup(Item, 48, std::string_view("1.0"));
  const TDxfPoint3D* Corners[4] = {&P1, &P2, &P3, &P4};
  for (std::int32_t K = 0; K < 4; ++K) {
    AppendGroup(Item, 10 + K, Corners[K]->X);
    AppendGroup(Item, 20 + K, Corners[K]->Y);
    AppendGroup(Item, 30 + K, Corners[K]->Z);
  }
}

void DxfWriteEnd(TLineList& List) { AppendGroups(List, {{0, "ENDSEC"}, {0, "EOF"}}); }
