/*
 * Writes a complete DXF as a series of text records, passing each to the sink as soon as it is
 * built. Groups go through Record and Append into strings that have no line end after their last
 * line, so a record put together from two parts needs an explicit CR LF between them. The only
 * state shared by the sections is the list of fixed handles: tables, blocks, entities and
 * dictionaries refer to one another by them. EmitHatchDxf sets the order of sections, and only the
 * background and the hatch depend on its arguments.
 */
#include "drawing/HatchDxf.h"

#include <initializer_list>
#include <string>

#include "drawing/HatchGroups.h"
#include "drawing/Outlines.h"
#include "dxf/MakeR12Dxf_V.h"

namespace {

constexpr std::int32_t BackgroundColour = 255;
constexpr std::int32_t ModuleColour = 250;

// The handles of the file's objects, fixed: a file is always the same
// records, only the loops change.
enum THandle : std::uint32_t {
  // Numbered from 1 without gaps, so an entry inserted here shifts the values after it. HandleSeed
  // has to stay last: it is written as $HANDSEED, the next free handle, and so must lie above the
  // handles in use (here 0x1C, one past Hatch at 0x1B).
  BlockRecordTable = 0x1,
  ModelSpaceRecord,
  PaperSpaceRecord,
  LayerTable,
  Layer0,
  LinetypeTable,
  ByBlock,
  ByLayer,
  Continuous,
  StyleTable,
  Standard,
  VportTable,
  ActiveVport,
  ViewTable,
  UcsTable,
  AppIdTable,
  AcadAppId,
  DimStyleTable,
  StandardDimStyle,
  ModelSpaceBlock,
  ModelSpaceEnd,
  PaperSpaceBlock,
  PaperSpaceEnd,
  RootDictionary,
  GroupDictionary,
  BackgroundSolid,
  Hatch,
  HandleSeed
};

// Takes the digits from the low end and puts each in front: 28 gives C, then 1, so "1C". The do
// loop runs at least once, so 0 becomes "0" and not an empty string.
std::string Hex(std::uint32_t Handle) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string Out;
  do {
    Out.insert(Out.begin(), Digits[Handle & 0xF]);
    Handle >>= 4;
  } while (Handle);
  return Out;
}

using TGroupList = std::initializer_list<THatchGroup>;

// The alternative held by the variant decides how a value is written, so callers choose with the
// literal: 0 is an integer, 0.0 a real. A point spreads over codes ten apart: {10, {4, -7, 0}}
// becomes groups 10, 20 and 30. A TLispExpression matches no branch and adds nothing.
void Append(std::string& Item, const THatchGroup& Group) {
  if (const auto* I = std::get_if<std::int32_t>(&Group.Value))
    AppendGroup(Item, Group.Code, *I);
  else if (const auto* D = std::get_if<double>(&Group.Value))
    AppendGroup(Item, Group.Code, *D);
  else if (const auto* S = std::get_if<std::string>(&Group.Value))
    AppendGroup(Item, Group.Code, *S);
  else if (const auto* P = std::get_if<std::vector<double>>(&Group.Value))
    for (std::size_t K = 0; K < P->size(); ++K)
      AppendGroup(Item, Group.Code + 10 * static_cast<std::int32_t>(K), (*P)[K]);
}

// Keeps the groups in the order given, which matters in DXF: a 0 starts a new record, and a 100
// marks the subclass that the groups after it belong to.
std::string Record(TGroupList Groups) {
  std::string Item;
  for (const THatchGroup& G : Groups) Append(Item, G);
  return Item;
}

std::string S(const char* Text) { return Text; }

// A table head: its name, handle and number of records.
std::string Table(const char* Name, THandle Handle, std::int32_t Count) {
  // Owner 0 (330) marks a table as having no owner. Count is not checked against anything, so it
  // must be kept in step by hand with the entries sent before EndTable.
  return Record(
      {{0, S("TABLE")}, {2, S(Name)}, {5, Hex(Handle)}, {330, S("0")}, {100, S("AcDbSymbolTable")}, {70, Count}});
}

// A table record's common groups.
std::string Entry(const char* Type, THandle Handle, THandle Table, const char* Subclass, const char* Name) {
  // Covers only what the records share; a caller with more groups appends them after a CR LF, and
  // they then fall under the last subclass named here.
  return Record({{0, S(Type)},
                 {5, Hex(Handle)},
                 {330, Hex(Table)},
                 {100, S("AcDbSymbolTableRecord")},
                 {100, S(Subclass)},
                 {2, S(Name)},
                 {70, 0}});
}

std::string EndTable() { return Record({{0, S("ENDTAB")}}); }

void EmitTables(const TTextSink& Sink) {
  Sink(Record({{0, S("SECTION")}, {2, S("TABLES")}}));
  Sink(Table("VPORT", VportTable, 1));
  // One viewport over the whole window, (0,0) to (1,1), its view centred on the origin and 100
  // units high.
  Sink(Entry("VPORT", ActiveVport, VportTable, "AcDbViewportTableRecord", "*ACTIVE") + "\r\n" +
       Record({{10, std::vector<double>{0, 0}},
               {11, std::vector<double>{1, 1}},
               {12, std::vector<double>{0, 0}},
               {40, 100.0},
               {41, 1.0}}));
  Sink(EndTable());
  Sink(Table("LTYPE", LinetypeTable, 3));
  // No dash elements (73) and a pattern length of zero (40) make each of the three a plain solid
  // line. The layer below names Continuous, so that name must stay among them.
  for (const auto& [Handle, Name] : {std::pair{ByBlock, "ByBlock"}, {ByLayer, "ByLayer"}, {Continuous, "Continuous"}})
    Sink(Entry("LTYPE", Handle, LinetypeTable, "AcDbLinetypeTableRecord", Name) + "\r\n" +
         Record({{3, S("")}, {72, 65}, {73, 0}, {40, 0.0}}));
  Sink(EndTable());
  Sink(Table("LAYER", LayerTable, 1));
  Sink(Entry("LAYER", Layer0, LayerTable, "AcDbLayerTableRecord", "0") + "\r\n" +
       Record({{62, 7}, {6, S("Continuous")}}));
  Sink(EndTable());
  Sink(Table("STYLE", StyleTable, 1));
  Sink(Entry("STYLE", Standard, StyleTable, "AcDbTextStyleTableRecord", "Standard") + "\r\n" +
       Record({{40, 0.0}, {41, 1.0}, {50, 0.0}, {71, 0}, {42, 2.5}, {3, S("txt")}, {4, S("")}}));
  Sink(EndTable());
  Sink(Table("VIEW", ViewTable, 0));
  Sink(EndTable());
  Sink(Table("UCS", UcsTable, 0));
  Sink(EndTable());
  Sink(Table("APPID", AppIdTable, 1));
  Sink(Entry("APPID", AcadAppId, AppIdTable, "AcDbRegAppTableRecord", "ACAD"));
  Sink(EndTable());
  // This head needs a second subclass marker after the usual groups. The record below is spelled
  // out because Entry would write its handle with code 5.
  Sink(Table("DIMSTYLE", DimStyleTable, 1) + "\r\n" + Record({{100, S("AcDbDimStyleTable")}}));
  // A dimension style names its handle with code 105.
  Sink(Record({{0, S("DIMSTYLE")},
               {105, Hex(StandardDimStyle)},
               {330, Hex(DimStyleTable)},
               {100, S("AcDbSymbolTableRecord")},
               {100, S("AcDbDimStyleTableRecord")},
               {2, S("Standard")},
               {70, 0}}));
  Sink(EndTable());
  Sink(Table("BLOCK_RECORD", BlockRecordTable, 2));
  // The two spaces' names and handles return in EmitSpaceBlocks, where each BLOCK and ENDBLK names
  // its record here as owner; the two places must agree.
  Sink(Entry("BLOCK_RECORD", ModelSpaceRecord, BlockRecordTable, "AcDbBlockTableRecord", "*Model_Space"));
  Sink(Entry("BLOCK_RECORD", PaperSpaceRecord, BlockRecordTable, "AcDbBlockTableRecord", "*Paper_Space"));
  Sink(EndTable());
  Sink(Record({{0, S("ENDSEC")}}));
}

void EmitSpaceBlocks(const TTextSink& Sink) {
  Sink(Record({{0, S("SECTION")}, {2, S("BLOCKS")}}));
  struct TSpace {
    const char* Name;
    THandle Record, Begin, End;
    bool Paper;
  };
  for (const TSpace& Space : {TSpace{"*Model_Space", ModelSpaceRecord, ModelSpaceBlock, ModelSpaceEnd, false},
                              TSpace{"*Paper_Space", PaperSpaceRecord, PaperSpaceBlock, PaperSpaceEnd, true}}) {
    // Built in two parts because the paper space flag (67) goes between the AcDbEntity marker and
    // the layer, and model space leaves it out.
    std::string Begin =
        Record({{0, S("BLOCK")}, {5, Hex(Space.Begin)}, {330, Hex(Space.Record)}, {100, S("AcDbEntity")}});
    if (Space.Paper) Begin += "\r\n" + Record({{67, 1}});
    Sink(Begin + "\r\n" +
         Record({{8, S("0")},
                 {100, S("AcDbBlockBegin")},
                 {2, S(Space.Name)},
                 {70, 0},
                 {10, std::vector<double>{0, 0, 0}},
                 {3, S(Space.Name)},
                 {1, S("")}}));
    std::string End = Record({{0, S("ENDBLK")}, {5, Hex(Space.End)}, {330, Hex(Space.Record)}, {100, S("AcDbEntity")}});
    if (Space.Paper) End += "\r\n" + Record({{67, 1}});
    Sink(End + "\r\n" + Record({{8, S("0")}, {100, S("AcDbBlockEnd")}}));
  }
  Sink(Record({{0, S("ENDSEC")}}));
}

}  // namespace

void EmitHatchDxf(const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TBlockStyle& Style) {
  Sink(Record({{0, S("SECTION")},
               {2, S("HEADER")},
               {9, S("$ACADVER")},
               {1, S("AC1015")},
               {9, S("$DWGCODEPAGE")},
               {3, S("ANSI_1252")},
               {9, S("$HANDSEED")},
               {5, Hex(HandleSeed)},
               {0, S("ENDSEC")}}));
  Sink(Record({{0, S("SECTION")}, {2, S("CLASSES")}, {0, S("ENDSEC")}}));
  EmitTables(Sink);
  EmitSpaceBlocks(Sink);
  Sink(Record({{0, S("SECTION")}, {2, S("ENTITIES")}}));
  // Sent before the hatch, so that the modules are drawn over it. Without a background its handle
  // simply stays unused and the others keep their values.
  if (Style.Background) {
    const TModuleSquare B = BackgroundSquare(Symbol.Columns(), Symbol.Rows());
    const auto Corner = [](const TDxfPoint3D& P) { return std::vector<double>{P.X, P.Y, P.Z}; };
    // The corners go out in the order P1 to P4, row by row and not around the edge, as SOLID
    // expects; going around would give a bow tie.
    Sink(Record({{0, S("SOLID")},
                 {5, Hex(BackgroundSolid)},
                 {330, Hex(ModelSpaceRecord)},
                 {100, S("AcDbEntity")},
                 {8, S("0")},
                 {62, BackgroundColour},
                 {100, S("AcDbTrace")},
                 {10, Corner(B.P1)},
                 {11, Corner(B.P2)},
                 {12, Corner(B.P3)},
                 {13, Corner(B.P4)}}));
  }
  const std::vector<THatchGroup> Groups = HatchGroups(SymbolOutlines(Symbol), {{62, ModuleColour}});
  // HatchGroups gives no handles, so the type group is taken off the front and the handle and
  // owner are put in right behind it, before AcDbEntity. This relies on the type being the first
  // group. The local string hides the enumerator of the same name, hence THandle::Hatch.
  std::string Hatch = Record({Groups.front(), {5, Hex(THandle::Hatch)}, {330, Hex(ModelSpaceRecord)}});
  for (std::size_t I = 1; I < Groups.size(); ++I) Append(Hatch, Groups[I]);
  Sink(Hatch);
  Sink(Record({{0, S("ENDSEC")}}));
  // The root dictionary has owner 0 and one entry, a name (3) followed by the handle it stands for
  // (350). That handle belongs to the second dictionary, which is empty and names the root as its
  // owner.
  Sink(Record({{0, S("SECTION")},
               {2, S("OBJECTS")},
               {0, S("DICTIONARY")},
               {5, Hex(RootDictionary)},
               {330, S("0")},
               {100, S("AcDbDictionary")},
               {281, 1},
               {3, S("ACAD_GROUP")},
               {350, Hex(GroupDictionary)},
               {0, S("DICTIONARY")},
               {5, Hex(GroupDictionary)},
               {330, Hex(RootDictionary)},
               {100, S("AcDbDictionary")},
               {281, 1},
               {0, S("ENDSEC")}}));
  Sink(Record({{0, S("EOF")}}));
}
