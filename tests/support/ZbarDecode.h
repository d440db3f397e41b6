#pragma once
// Decodes a module grid with the zbar library, an independent QR decoder.

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What zbar hands back: the symbol's raw bytes, or its text in UTF-8 as a
// reader shows it (the ECI designator decides the bytes' character set,
// else zbar guesses it).
enum class TZbarData { Raw, Text };

// IsDark(row, column) over Size x Size modules. The grid is drawn with
// ModulePixels pixels per module and an extra light border of Border
// modules (so a grid without quiet zone still decodes). Returns the data
// of the one QR symbol found, or nothing.
std::optional<std::string> DecodeGrid(int Size, const std::function<bool(int, int)>& IsDark, int Border = 4,
                                      int ModulePixels = 3, TZbarData Data = TZbarData::Raw);

// The same for a greyscale picture of Width x Height pixels, row after row
// (0 black, 255 white).
std::optional<std::string> DecodePixels(int Width, int Height, const std::vector<unsigned char>& Pixels,
                                        TZbarData Data = TZbarData::Raw);
