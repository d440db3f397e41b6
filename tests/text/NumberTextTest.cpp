// Numbers written the same whatever the locale: the forms the files take
// and no decimal comma under a locale that has one.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "text/NumberText.h"

TEST(NumberText, Forms) {
  struct TCase {
    double Value;
    const char* Shortest;
    const char* Fixed1;
  };
  const TCase Cases[] = {
      {0.0, "0", "0.0"},
      {-0.0, "0", "0.0"},
      {29, "29", "29.0"},
      {-29, "-29", "-29.0"},
      {2.5, "2.5", "2.5"},
      {1.25, "1.25", "1.2"},
      {-0.04, "-0.04", "0.0"},
      {1.0 / 3, "0.333333333333333", "0.3"},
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
