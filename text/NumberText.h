#pragma once
// Numbers as the block files, SVG, JSON and scripts write them: a period
// as decimal separator, whatever the user's locale, and never a negative
// zero.

#include <string>

// Shortest general form with at most 15 significant digits ("%.15g"):
// 0 -> "0", 29 -> "29", -29 -> "-29", 2.5 -> "2.5", 1.25 -> "1.25".
std::string FormatShortest(double Value);
// Appends the same text to Out.
void AppendShortest(std::string& Out, double Value);
// Fixed point with one digit after the point ("%.1f"): 0 -> "0.0", -29 -> "-29.0".
std::string FormatFixed1(double Value);
void AppendFixed1(std::string& Out, double Value);
