#pragma once
// The system's ANSI code page, in which the block files are written: the
// system's ANSI code page on Windows, UTF-8 elsewhere.

#include <string>

std::string ToAnsi(const std::u16string& Text);
