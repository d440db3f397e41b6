#pragma once
// The three CAD applications the block can go to.

#include <string>

#include "Version.h"

inline constexpr const char16_t* ApplicationTitle = u"QRCODE " QRCODE_VERSION_TEXT;

struct TTargetCad {
  const char16_t* ProgId;         // COM program identifier
  const char16_t* CaptionSuffix;  // after the application title
  const char16_t* ButtonCaption;  // of the insertion button
};

inline constexpr TTargetCad BricscadTarget = {u"BricscadApp.AcadApplication", u" [ BricsCAD ]",
                                              u"2. BricsCAD へ挿入"};
inline constexpr TTargetCad AresTarget = {u"PCAD_AC_X.AcadApplication", u" [ ARES ]", u"2. ARES へ挿入"};
inline constexpr TTargetCad DraftSightTarget = {u"DraftSight_AC_X.AcadApplication", u" [ DraftSight ]",
                                                u"2. DraftSight へ挿入"};

// The target a program identifier stands for: upper-cased, "BRICS" is
// BricsCAD, otherwise "PCAD" is ARES, anything else DraftSight.
const TTargetCad& TargetForProgId(const std::u16string& ProgId);
