#pragma once
// The QR block as a DXF R12 file named after the block.

#include <filesystem>
#include <string>

#include "drawing/ModuleSquare.h"
#include "dxf/MakeR12Dxf_V.h"
#include "qrcode/QRCodeSymbol.h"

// The DXF lines: the background square with colour 255 (unless the style
// leaves it out), then each dark square of the style's geometry with colour
// 250, all on layer "0" with linetype "BYLAYER". The records of one column
// share one item. The Hatch geometry gives the release 2000 file of
// HatchDxf.h instead.
TLineList BuildBlockDxf(const TQRCodeSymbol& Symbol, const TColumnHook& OnColumn = {}, const TBlockStyle& Style = {});
// The same items handed to Sink as they are made, so that a writer never
// holds the whole file.
void EmitBlockDxf(const TQRCodeSymbol& Symbol, const TTextSink& Sink, const TColumnHook& OnColumn = {},
                  const TBlockStyle& Style = {});

// Only the SOLID records of the file (background and dark squares), the
// text between the start of the entities section and its end, appended to
// Text.
void AppendBlockSolidLines(std::string& Text, const TQRCodeSymbol& Symbol, const TBlockStyle& Style = {});

// BlockName + ".dxf" as one plain file name: every path separator, colon,
// control character and character Windows forbids in a file name (< > " |
// ? *) becomes "_", and a name Windows reserves for a device (CON, NUL, COM1
// ... in any case, with or without an extension) gets a leading "_". Any
// other name, Japanese included, stays as typed.
std::u16string SafeDxfFileName(const std::u16string& BlockName);

// ExecutableDirectory / SafeDxfFileName(BlockName): always a file directly
// inside that directory.
std::filesystem::path DxfPath(const std::filesystem::path& ExecutableDirectory, const std::u16string& BlockName);
