#pragma once
// The CAD applications the block can go to: the one home of their names,
// program identifiers and the ways they differ. The window's captions
// (app/Targets.h), the command line's --read-cad and the automation's
// messages all read this table; a correction is one line here.
//
// The identifiers of the applications after the first three come from their
// vendors' documentation and public code, not from a machine here.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TCadApplication {
  std::string_view Name;  // as users know it
  // The identifier tried first (version-independent), and the one the
  // settings store for the three designed targets; empty for an application
  // without automation.
  std::u16string_view ProgId;
  // Part of the identifier, upper-cased, that names the application in a
  // stored identifier of any case or version.
  std::u16string_view Mark;
  // Identifiers tried after ProgId where it is not registered or nothing
  // runs under it, newest first: some machines register only these.
  std::span<const std::u16string_view> VersionedProgIds = {};
  // The identifier GetInterfaceObject makes a true colour object of; "{}"
  // stands for the major number of Application.Version ("25" of "25.0s").
  std::u16string_view ColorObject = u"BricscadDb.AcadAcCmColor";
  // Its SendCommand may return only when the command stops waiting for the
  // user (the script ends with the block on the cursor).
  bool CommandWaits = false;
  // A running instance may not be found by automation unless it was
  // started for it (MK_E_UNAVAILABLE though it runs).
  bool MayHideFromAutomation = false;
};

// Each major version under both forms: its first release registers only
// the short one (AutoCAD.Application.25), its updates the long ones.
inline constexpr std::u16string_view AutoCADVersions[] = {
    u"AutoCAD.Application.26",   u"AutoCAD.Application.26.0", u"AutoCAD.Application.25.1", u"AutoCAD.Application.25.0",
    u"AutoCAD.Application.25",   u"AutoCAD.Application.24.3", u"AutoCAD.Application.24.2", u"AutoCAD.Application.24.1",
    u"AutoCAD.Application.24.0", u"AutoCAD.Application.24",
};
inline constexpr std::u16string_view ZWCADVersions[] = {u"ZWCAD.Application.2026", u"ZWCAD.Application.2025",
                                                        u"ZWCAD.Application.2024"};

inline constexpr TCadApplication CadApplications[] = {
    {"BricsCAD", u"BricscadApp.AcadApplication", u"BRICS"},
    {"ARES", u"PCAD_AC_X.AcadApplication", u"PCAD"},
    {"DraftSight", u"DraftSight_AC_X.AcadApplication", u"DRAFTSIGHT", {}, u"BricscadDb.AcadAcCmColor", false, true},
    {"AutoCAD", u"AutoCAD.Application", u"AUTOCAD", AutoCADVersions, u"AutoCAD.AcCmColor.{}"},
    // IJCAD is built on GstarCAD: one identifier (the registry ignores its
    // case) for both, told apart only by the name the user chose.
    {"IJCAD", u"Gcad.Application", u"GCAD", {}, u"Gcad.AcCmColor", true},
    {"GstarCAD", u"GCAD.Application", u"GCAD", {}, u"Gcad.AcCmColor", true},
    {"ZWCAD", u"ZWCAD.Application", u"ZWCAD", ZWCADVersions, u"ZWCAD.AcCmColor"},
    // No automation from outside: the script is loaded by hand.
    {"AutoCAD LT", u"", u"", {}, u""},
};

inline constexpr const TCadApplication& BricsCAD = CadApplications[0];
inline constexpr const TCadApplication& ARES = CadApplications[1];
inline constexpr const TCadApplication& DraftSight = CadApplications[2];

// The table's entry of that name (any case), or nothing.
const TCadApplication* CadApplicationNamed(std::string_view Name);
// The entry whose first identifier is ProgId: as written, else in any
// case; nothing for none (or an empty one).
const TCadApplication* CadApplicationOfProgId(std::u16string_view ProgId);
// Whether two program identifiers are one to the registry (any case).
bool SameProgId(std::u16string_view A, std::u16string_view B);
// Every identifier to try for ProgId, in order: ProgId itself, then the
// versioned ones of its entry.
std::vector<std::u16string> ProgIdsToTry(const std::u16string& ProgId);
// The colour object's identifier for App; Version (Application.Version) is
// asked only where the identifier carries it.
std::u16string ColorObjectOf(const TCadApplication& App, const std::function<std::u16string()>& Version);
// Whether two application names are the same, ASCII letters in any case.
bool SameApplicationName(std::string_view A, std::string_view B);
