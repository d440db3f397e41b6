// The window program as a terminal starts it: --help and --version answer
// and end; without a display it says so instead of aborting.

#include <gtest/gtest.h>

#include <string>

#include "support/CommandRun.h"

namespace {

// The program with only the variables named set, the others as the test's.
TCommandRun Start(const std::string& Environment, const std::string& Arguments) {
  return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Environment + " '" +
                    std::string(QRCODE_WINDOW_PATH) + "' " + Arguments + " 2>&1");
}

}  // namespace

TEST(StartArguments, HelpVersionAndNoDisplay) {
  for (const char* Help : {"--help", "-h"}) {
    const TCommandRun Run = Start("", Help);
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Output.rfind("Usage: qrcode", 0), 0u) << Run.Output;
  }
  for (const char* Version : {"--version", "-V"}) {
    const TCommandRun Run = Start("", Version);
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Output.rfind("qrcode ", 0), 0u) << Run.Output;
    EXPECT_EQ(Run.Output.find('\n'), Run.Output.size() - 1) << "one line";
  }
  const TCommandRun Bare = Start("", "");
  EXPECT_EQ(Bare.Status, 2) << Bare.Output;
  EXPECT_NE(Bare.Output.find("qrcode: no display found"), std::string::npos) << Bare.Output;
  EXPECT_EQ(Bare.Output.find("Reinstalling"), std::string::npos) << "not Qt's abort";
}
