#pragma once
// What a DXF R12 file needs beyond SOLIDs to carry block definitions and
// place them: the blocks section, BLOCK and ENDBLK records, INSERT and TEXT
// entities. Same conventions as MakeR12Dxf_V.h: items appended to a string,
// groups joined by CR LF, numbers in their shortest form.
//
// Calling order for a file of blocks: DxfWriteHeader, DxfWriteLinetypeTable,
// AppendTextStyleTable where TEXTs name a style, DxfBeginBlocks, per block
// AppendBlockBegin, its SOLIDs, AppendBlockEnd;
// then DxfBeginEntities (which ends the blocks section as it ends the
// tables), INSERTs and TEXTs, DxfWriteEnd.

#include <optional>
#include <string>
#include <string_view>

#include "dxf/MakeR12Dxf_V.h"

// BLOCK on layer "0" with base point (0,0,0), flags 0, Name also as the
// block's description name (group 3).
void AppendBlockBegin(std::string& Item, std::string_view Name);
// ENDBLK on layer "0".
void AppendBlockEnd(std::string& Item);
// INSERT of block Name on layer "0" at At, the same Scale on x, y and z.
void AppendInsert(std::string& Item, std::string_view Name, const TDxfPoint3D& At, double Scale);
// TEXT on layer "0", left-aligned with its baseline starting at At, in
// text style Style (none: the reader's standard style).
void AppendText(std::string& Item, const TDxfPoint3D& At, double Height, std::string_view Text,
                std::string_view Style = {});

// A style for text in Japanese. CAD applications draw a style with the font
// file it names: "msgothic.ttc" (MS Gothic), which every Japanese Windows
// has. LibreCAD knows no such file and draws the style with its own stroke
// font of the style's name: "unicode", which holds the kanji and kana.
inline constexpr std::string_view JapaneseTextStyle = "unicode";
inline constexpr std::string_view JapaneseFontFile = "msgothic.ttc";
// The STYLE table with that one style (TABLE, STYLE, ENDTAB).
void AppendTextStyleTable(std::string& Item);

// Text for a DXF string value, in ASCII whatever the reader's code page:
// printable ASCII as it is (a caret as "^ ", since "^X" stands for a control
// character), every other character of the Basic Multilingual Plane as
// \U+XXXX. Nothing when Text holds a control character or a character
// beyond U+FFFF, which a DXF string cannot carry.
std::optional<std::string> DxfUnicodeText(const std::u16string& Text);

// The inverse, for a name read from a DXF as a person reads it: each
// \U+XXXX (four hex digits, no surrogate) as that character in UTF-8, "^ "
// as a caret; every other byte as it is.
std::string ShownDxfName(std::string_view Name);
