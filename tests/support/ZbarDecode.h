#pragma once
// Decodes a module grid with the zbar library, an independent QR decoder.

#include <functional>
#include <optional>
#include <string>

// IsDark(row, column) over Size x Size modules. The grid is drawn with
// ModulePixels pixels per module and an extra light border of Border
// modules (so a grid without quiet zone still decodes). Returns the raw
// bytes of the one QR symbol found, or nothing.
std::optional<std::string> DecodeGrid(int Size, const std::function<bool(int, int)>& IsDark, int Border = 4,
                                      int ModulePixels = 3);
