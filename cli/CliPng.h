#pragma once
// The PNG output of qrcode-cli: the grid with its margin, ModulePixels
// pixels per module, as a 1-bit greyscale image (0 black, 1 white), written
// through libpng (the Windows Imaging Component on Windows).

#include <cstdint>
#include <string>

#include "qrcode/QRCodeSymbol.h"

// The file's bytes. ModulePixels is 1..100. Raises std::runtime_error with
// the encoder's message when it fails.
std::string FormatPng(const TQRCodeSymbol& Symbol, std::int32_t ModulePixels);
