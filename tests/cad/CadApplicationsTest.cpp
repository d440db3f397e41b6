// The table of CAD applications: names in any case, identifiers of any case
// to their entry, the identifiers tried in order, the colour object by the
// application's version.

#include "cad/CadApplications.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>

// Pins down the lookups around the table of CAD applications: a name or an identifier leads to an
// entry or to null, an identifier to the ordered list of those to try, and an entry with its
// version text to a colour object.
TEST(CadApplications, NamesIdentifiersAndColourObjects) {
  for (const char* Name : {"autocad", "AUTOCAD", "AutoCAD"})
    EXPECT_EQ(CadApplicationNamed(Name)->ProgId, u"AutoCAD.Application");
  EXPECT_EQ(CadApplicationNamed("autocad lt")->ProgId, u"") << "no automation: loaded by hand";
  EXPECT_EQ(CadApplicationNamed("AutoCAD 2025"), nullptr);
  EXPECT_EQ(CadApplicationOfProgId(u"gcad.application")->Name, "IJCAD") << "the registry ignores the case";
  // Two entries have identifiers that differ only in case. The exact spelling wins here, while
  // other spellings, as above and below, lead to IJCAD.
  EXPECT_EQ(CadApplicationOfProgId(u"GCAD.Application")->Name, "GstarCAD") << "its own identifier as written";
  EXPECT_EQ(CadApplicationOfProgId(u"Gcad.Application")->Name, "IJCAD");
  EXPECT_EQ(CadApplicationOfProgId(u"Notepad.Application"), nullptr);
  EXPECT_EQ(CadApplicationOfProgId(u""), nullptr);

  const std::vector<std::u16string> Tried = ProgIdsToTry(u"AutoCAD.Application");
  // Guards the two indexed reads that follow.
  ASSERT_GE(Tried.size(), 2u);
  EXPECT_EQ(Tried[0], u"AutoCAD.Application") << "version-independent first";
  EXPECT_EQ(Tried[1], u"AutoCAD.Application.26") << "then the newest";
  for (const char16_t* Short : {u"AutoCAD.Application.25", u"AutoCAD.Application.24"})
    EXPECT_NE(std::find(Tried.begin(), Tried.end(), Short), Tried.end()) << "the first release's short form";
  // An identifier outside the table is tried alone, as given.
  EXPECT_EQ(ProgIdsToTry(u"Some.Other"), std::vector<std::u16string>{u"Some.Other"});

  const TCadApplication& AutoCAD = *CadApplicationNamed("AutoCAD");
  // The number before the dot becomes the suffix: "25.0s" gives ".25".
  EXPECT_EQ(ColorObjectOf(AutoCAD, [] { return u"25.0s (LMS Tech)"; }), u"AutoCAD.AcCmColor.25");
  EXPECT_EQ(ColorObjectOf(AutoCAD, [] { return u"24.3s (LMS Tech)"; }), u"AutoCAD.AcCmColor.24");
  // The version comes from a callback, and this one throws, so the test fails if BricsCAD's
  // version is asked for at all.
  EXPECT_EQ(ColorObjectOf(BricsCAD, []() -> std::u16string { throw std::logic_error("not asked"); }),
            u"BricscadDb.AcadAcCmColor");
  EXPECT_TRUE(CadApplicationNamed("IJCAD")->CommandWaits);
  EXPECT_TRUE(DraftSight.MayHideFromAutomation);
}
