#pragma once
// The AutoLISP script "makeQRCode.lsp" that defines a QR block of filled
// squares, inserts it at the origin and hands it to the cursor, and the
// command that has the CAD application load it.

#include <filesystem>
#include <string>
#include <string_view>

#include "drawing/ModuleSquare.h"
#include "dxf/MakeR12Dxf_V.h"
#include "qrcode/QRCodeSymbol.h"

inline constexpr const char* ScriptFileName = "makeQRCode.lsp";
// The design's message of the script, on its line
// "    (princ \"\\nブロックの作成に失敗しました.\")".
inline constexpr std::u16string_view DesignNotMadeMessage = u"ブロックの作成に失敗しました.";

// ExecutableDirectory / "makeQRCode.lsp".
std::filesystem::path ScriptPath(const std::filesystem::path& ExecutableDirectory);

// Text for the inside of an AutoLISP string literal: a backslash before
// every backslash and double quote; control characters as escapes (\n, \r,
// \t, or \ and three octal digits) so that the literal stays on its line.
std::u16string LispEscaped(const std::u16string& Text);

// The script's lines (ANSI code page): 25 fixed lines (24 without the
// background) and one per dark square of the style's geometry; the lines of
// one column share one item, joined by CR LF.
// BlockName goes into the literals escaped and otherwise as typed; Scale is
// written in its shortest form. OnColumn runs before each column's modules.
// NotMade is the script's one message (printed where the block could not
// be defined), in the language of the program that writes the script: the
// design's Japanese unless another is given.
TLineList BuildBlockScript(const TQRCodeSymbol& Symbol, const std::u16string& BlockName, double Scale,
                           const TColumnHook& OnColumn = {}, const TBlockStyle& Style = {},
                           std::u16string_view NotMade = DesignNotMadeMessage);
// The same items handed to Sink as they are made.
void EmitBlockScript(const TQRCodeSymbol& Symbol, const std::u16string& BlockName, double Scale, const TTextSink& Sink,
                     const TColumnHook& OnColumn = {}, const TBlockStyle& Style = {},
                     std::u16string_view NotMade = DesignNotMadeMessage);

// The line that sets the colour variables the definition lines use.
inline constexpr const char* ScriptColourLine = "  (setq bk 250 black 0 wh 255 white 16777215)";

// The lines that define the block, from the BLOCK entmake to the ENDBLK one,
// as BuildBlockScript writes them; Name is the literal's inside, escaped and
// in the code page of the file.
void EmitBlockDefinition(const TQRCodeSymbol& Symbol, std::string_view Name, const TTextSink& Sink,
                         const TColumnHook& OnColumn = {}, const TBlockStyle& Style = {});

// (load "<path>")(princ) and one carriage return, the path escaped as a
// literal (backslashes doubled).
std::u16string LoadCommand(const std::u16string& Path);
// The same line without the carriage return, as a user types or pastes it.
std::u16string LoadLine(const std::u16string& Path);
