#include "dxf/MakeR12Dxf_V.h"

#include <charconv>
#include <cstring>

#include "text/NumberText.h"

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
    const char Line[5] = {' ', Code < 10 ? ' ' : static_cast<char>('0' + Code / 10), static_cast<char>('0' + Code % 10),
                          '\r', '\n'};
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
  AppendGroups(List, {{0, "SECTION"},
                      {2, "HEADER"},
                      {9, "$ACADVER"},
                      {1, "AC1009"},
                      {9, "$CELTYPE"},
                      {6, "BYLAYER"},
                      {9, "$CECOLOR"},
                      {62, "256"},
                      {0, "ENDSEC"},
                      {0, "SECTION"},
                      {2, "TABLES"}});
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

void DxfBeginBlocks(TLineList& List) { AppendGroups(List, {{0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}}); }

void DxfWriteSolid(TLineList& List, TDxfPoint3D P1, TDxfPoint3D P2, TDxfPoint3D P3, TDxfPoint3D P4,
                   std::string_view LayerName, std::string_view LinetypeName, std::int32_t Colour) {
  std::string Item;
  Item.reserve(256);
  AppendSolid(Item, P1, P2, P3, P4, LayerName, LinetypeName, Colour);
  List.push_back(std::move(Item));
}

namespace {

// A SOLID record is most of every block file, so it is written into one
// buffer and appended at once. Fixed text is copied; a whole coordinate
// (every module corner is one) is written digit by digit.
class TRecordBuffer {
 public:
  void Put(std::string_view Text) {
    std::memcpy(FAt, Text.data(), Text.size());
    FAt += Text.size();
  }
  // The code line of a two-digit code: "%3d" and CR LF.
  void Code(std::int32_t Code) {
    const char Line[5] = {' ', Code < 10 ? ' ' : static_cast<char>('0' + Code / 10), static_cast<char>('0' + Code % 10),
                          '\r', '\n'};
    std::memcpy(FAt, Line, 5);
    FAt += 5;
  }
  // A value line's text as AppendGroup writes it, then CR LF.
  void Number(double Value) {
    if (Value > -1e15 && Value < 1e15) {
      const auto Whole = static_cast<long long>(Value);
      if (static_cast<double>(Whole) == Value) {
        char Digits[24];
        char* P = Digits + sizeof Digits;
        unsigned long long Magnitude =
            Whole < 0 ? 0ULL - static_cast<unsigned long long>(Whole) : static_cast<unsigned long long>(Whole);
        do {
          *--P = static_cast<char>('0' + Magnitude % 10);
          Magnitude /= 10;
        } while (Magnitude != 0);
        if (Whole < 0) *--P = '-';
        Put(std::string_view(P, static_cast<std::size_t>(Digits + sizeof Digits - P)));
        Put(LineBreak);
        return;
      }
    }
    std::string Text;
    AppendShortest(Text, Value);
    Put(Text);
    Put(LineBreak);
  }
  std::string_view Text() const { return {FBuffer, static_cast<std::size_t>(FAt - FBuffer)}; }

 private:
  // 34 lines: 12 numbers of at most 400 characters and short fixed text.
  char FBuffer[12 * 402 + 256];
  char* FAt = FBuffer;
};

}  // namespace

namespace {

// The record's groups through Record; false (nothing written) when the
// names are too long or the colour too wide for the buffer's fixed form.
bool WriteSolidRecord(TRecordBuffer& Record, const TDxfPoint3D& P1, const TDxfPoint3D& P2, const TDxfPoint3D& P3,
                      const TDxfPoint3D& P4, std::string_view LayerName, std::string_view LinetypeName,
                      std::int32_t Colour) {
  if (LayerName.size() + LinetypeName.size() > 64 || Colour < 0 || Colour > 999) return false;
  Record.Put("  0\r\nSOLID\r\n  8\r\n");
  Record.Put(LayerName);
  Record.Put("\r\n  6\r\n");
  Record.Put(LinetypeName);
  Record.Put("\r\n 62\r\n");
  char ColourText[4];
  const auto Written = std::to_chars(ColourText, ColourText + sizeof ColourText, Colour);
  Record.Put(std::string_view(ColourText, static_cast<std::size_t>(Written.ptr - ColourText)));
  Record.Put("\r\n 48\r\n1.0\r\n");
  const TDxfPoint3D* Corners[4] = {&P1, &P2, &P3, &P4};
  for (std::int32_t K = 0; K < 4; ++K) {
    Record.Code(10 + K);
    Record.Number(Corners[K]->X);
    Record.Code(20 + K);
    Record.Number(Corners[K]->Y);
    Record.Code(30 + K);
    Record.Number(Corners[K]->Z);
  }
  return true;
}

// Long names or odd colours: group by group.
void AppendSolidByGroups(std::string& Item, const TDxfPoint3D& P1, const TDxfPoint3D& P2, const TDxfPoint3D& P3,
                         const TDxfPoint3D& P4, std::string_view LayerName, std::string_view LinetypeName,
                         std::int32_t Colour) {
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

}  // namespace

void AppendSolid(std::string& Text, const TDxfPoint3D& P1, const TDxfPoint3D& P2, const TDxfPoint3D& P3,
                 const TDxfPoint3D& P4, std::string_view LayerName, std::string_view LinetypeName,
                 std::int32_t Colour) {
  const bool OnNewLine = Text.empty() || Text.ends_with(LineBreak);
  TRecordBuffer Record;
  if (!OnNewLine) Record.Put(LineBreak);
  if (!WriteSolidRecord(Record, P1, P2, P3, P4, LayerName, LinetypeName, Colour)) {
    if (!OnNewLine) Text += LineBreak;
    std::string Item;
    AppendSolidByGroups(Item, P1, P2, P3, P4, LayerName, LinetypeName, Colour);
    Text += Item;
    return;
  }
  // The last value ends the record without a line break.
  const std::string_view Written = Record.Text();
  Text.append(Written.data(), Written.size() - LineBreak.size());
}

void DxfWriteEnd(TLineList& List) { AppendGroups(List, {{0, "ENDSEC"}, {0, "EOF"}}); }
