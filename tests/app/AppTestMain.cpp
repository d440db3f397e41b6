// The window tests run on Qt's offscreen platform (no display needed), in
// the application's own look.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/posix/QtApplication.h"
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication Application(argc, argv);
  PrepareApplication(Application);  // the look the user sees
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
