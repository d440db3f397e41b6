#pragma once
// The window's icon (the 32 x 32 picture the package installs), as PNG
// bytes built into the program.

#include <span>

std::span<const unsigned char> WindowIconPng();
