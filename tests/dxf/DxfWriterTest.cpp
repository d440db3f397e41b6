#include <gtest/gtest.h>

#include <array>
#include <clocale>

#include "dxf/MakeR12Dxf_V.h"
#include "dxf/NumberText.h"
#include "support/FileLines.h"

namespace {

TLineList FileWith(const std::vector<std::array<TDxfPoint3D, 4>>& Solids, std::int32_t Colour = 250) {
  TLineList List{"left over"};
  DxfWriteHeader(List);
  DxfWriteLinetypeTable(List);
  DxfBeginEntities(List);
  for (const auto& S : Solids) DxfWriteSolid(List, S[0], S[1], S[2], S[3], "0", "BYLAYER", Colour);
  DxfWriteEnd(List);
  return List;
}

}  // namespace

TEST(DxfWriter, FixedLinesOfAnEmptyFile) {
  const std::vector<std::string> Expected = {
      "  0", "SECTION",  "  2", "HEADER",   "  9", "$ACADVER",   "  1", "AC1009",     "  9", "$CELTYPE",
      "  6", "BYLAYER",  "  9", "$CECOLOR", " 62", "256",        "  0", "ENDSEC",     "  0", "SECTION",
      "  2", "TABLES",   "  0", "TABLE",    "  2", "LTYPE",      " 70", "     2",     "  0", "LTYPE",
      "  2", "CONTINUOUS", " 70", "     0", "  3", "Solid line", " 72", "    65",     " 73", "     0",
      " 40", "0.0",      "  0", "ENDTAB",   "  0", "ENDSEC",     "  0", "SECTION",    "  2", "ENTITIES",
      "  0", "ENDSEC",   "  0", "EOF"};
  ASSERT_EQ(Expected.size(), 54u);
  EXPECT_EQ(FileLines(FileWith({})), Expected) << "the header also clears what the list held";
}

TEST(DxfWriter, BackgroundSolidOfVersion1) {
  const std::vector<std::string> Expected = {
      "  0", "SOLID", "  8", "0",   "  6", "BYLAYER", " 62", "255", " 48", "1.0", " 10", "0",  " 20", "0",
      " 30", "0",     " 11", "29",  " 21", "0",       " 31", "0",   " 12", "0",   " 22", "-29", " 32", "0",
      " 13", "29",    " 23", "-29", " 33", "0"};
  TLineList List;
  DxfWriteSolid(List, {0, 0, 0}, {29, 0, 0}, {0, -29, 0}, {29, -29, 0}, "0", "BYLAYER", 255);
  EXPECT_EQ(FileLines(List), Expected);
  EXPECT_EQ(FileLines(FileWith({{TDxfPoint3D{}, {}, {}, {}}, {TDxfPoint3D{}, {}, {}, {}}})).size(), 54u + 2 * 34);
}

TEST(NumberText, Forms) {
  struct TCase { double Value; const char* Shortest; const char* Fixed1; };
  const TCase Cases[] = {
      {0.0, "0", "0.0"},         {-0.0, "0", "0.0"},          {29, "29", "29.0"},
      {-29, "-29", "-29.0"},     {2.5, "2.5", "2.5"},         {1.25, "1.25", "1.2"},
      {-0.04, "-0.04", "0.0"},   {1.0 / 3, "0.333333333333333", "0.3"},
      {123456789012345678.0, "1.23456789012346e+17", "123456789012345680.0"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(FormatShortest(C.Value), C.Shortest) << C.Value;
    EXPECT_EQ(FormatFixed1(C.Value), C.Fixed1) << C.Value;
  }
}

TEST(NumberText, IndependentOfTheLocale) {
  const char* Previous = std::setlocale(LC_ALL, nullptr);
  const std::string Saved = Previous ? Previous : "C";
  // The POSIX and the Windows names of locales with a decimal comma.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8") &&
      !std::setlocale(LC_ALL, "German_Germany.1252") && !std::setlocale(LC_ALL, "de-DE"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string Shortest = FormatShortest(2.5);
  const std::string Fixed = FormatFixed1(-29);
  std::setlocale(LC_ALL, Saved.c_str());
  EXPECT_EQ(Shortest, "2.5");
  EXPECT_EQ(Fixed, "-29.0");
}
