#pragma once
// A minimal ASCII DXF writer of release 12 ("AC1009") whose only entities
// are SOLIDs. It appends to a line list owned by the caller; an item may hold
// several lines joined by CR LF. The caller writes every item followed by
// CR LF. The writer keeps no state.
//
// Calling order: DxfWriteHeader, DxfWriteLinetypeTable, DxfBeginEntities,
// DxfWriteSolid any number of times, DxfWriteEnd. The file has 54 lines plus
// 34 per SOLID.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDxfPoint3D {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

using TLineList = std::vector<std::string>;

// Clears List, then the header section and the start of the tables section.
void DxfWriteHeader(TLineList& List);
// The linetype table with CONTINUOUS.
void DxfWriteLinetypeTable(TLineList& List);
// Ends the section before (the tables, or the blocks) and opens the
// entities section.
void DxfBeginEntities(TLineList& List);
// Ends the tables section and opens the blocks section (DxfBlocks.h).
void DxfBeginBlocks(TLineList& List);
// One SOLID record (one item of 34 lines), corners in the order given;
// LayerName and LinetypeName are written as they are (bytes of the file).
void DxfWriteSolid(TLineList& List, TDxfPoint3D P1, TDxfPoint3D P2, TDxfPoint3D P3, TDxfPoint3D P4,
                   std::string_view LayerName, std::string_view LinetypeName, std::int32_t Colour);
// Ends the entities section and the file.
void DxfWriteEnd(TLineList& List);

// The one writer of a SOLID record: its 34 lines appended to Text, the
// record on lines of its own (after a CR LF unless Text is empty or already
// ends with one) and its last line without a line break, so that Text stays
// an item of a line list. DxfWriteSolid and every writer that gathers many
// records in one item or in a file's text write through it.
void AppendSolid(std::string& Text, const TDxfPoint3D& P1, const TDxfPoint3D& P2, const TDxfPoint3D& P3,
                 const TDxfPoint3D& P4, std::string_view LayerName, std::string_view LinetypeName, std::int32_t Colour);

// The one place where groups become text: the code right-aligned in three
// characters, a line break, the value; the groups of one item are joined by
// CR LF. Values of codes 70, 72 and 73 are integers right-aligned in six.
void AppendGroup(std::string& Item, std::int32_t Code, std::string_view Value);
void AppendGroup(std::string& Item, std::int32_t Code, std::int32_t Value);
void AppendGroup(std::string& Item, std::int32_t Code, double Value);
