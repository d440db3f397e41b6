#pragma once
// The CAD applications the block can go to: the one home of their names and
// program identifiers. The window's captions (app/Targets.h), the command
// line's --read-cad and the automation's messages all read this table.

#include <string_view>

struct TCadApplication {
  std::string_view Name;       // as users know it
  std::u16string_view ProgId;  // COM program identifier
  // Part of the identifier, upper-cased, that names the application in a
  // stored identifier of any case or version.
  std::u16string_view Mark;
};

inline constexpr TCadApplication CadApplications[] = {
    {"BricsCAD", u"BricscadApp.AcadApplication", u"BRICS"},
    {"ARES", u"PCAD_AC_X.AcadApplication", u"PCAD"},
    {"DraftSight", u"DraftSight_AC_X.AcadApplication", u"DRAFTSIGHT"},
};

inline constexpr const TCadApplication& BricsCAD = CadApplications[0];
inline constexpr const TCadApplication& ARES = CadApplications[1];
inline constexpr const TCadApplication& DraftSight = CadApplications[2];
