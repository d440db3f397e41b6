#pragma once
// The window's words for the CAD applications of cad/CadApplications.h.

#include <string>

#include "Version.h"
#include "cad/CadApplications.h"

inline constexpr const char16_t* ApplicationTitle = u"QRCODE " QRCODE_VERSION_TEXT;

// After the application title: " [ BricsCAD ]".
std::u16string TargetCaptionSuffix(const TCadApplication& Target);
// Of the insertion button: "2. BricsCAD へ挿入" (in the language spoken).
std::u16string TargetButtonCaption(const TCadApplication& Target);

// The target a program identifier stands for: upper-cased, holding "BRICS"
// it is BricsCAD, otherwise holding "PCAD" ARES, anything else DraftSight.
const TCadApplication& TargetForProgId(const std::u16string& ProgId);
