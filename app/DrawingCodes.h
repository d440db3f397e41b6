#pragma once
// The QR codes of the drawing open in the CAD application as the window
// lists them for the user to choose one to update.

#include <string>
#include <vector>

#include "cad/DrawingWalk.h"

// One line per symbol ("name  version-level  side x side  配置 N  first
// line of its text"; the side with the quiet zone, as the window's size
// label gives it), then one per block that did not read ("読めません: "
// and the reason); line I < Drawing.Read.Symbols.size() is symbol I.
std::vector<std::string> DrawingCodeLines(const TOpenDrawing& Drawing);
