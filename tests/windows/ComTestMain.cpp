// COM for the test thread, as the program entry starts it.

#include <gtest/gtest.h>
#include <objbase.h>

int main(int argc, char** argv) {
  CoInitialize(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  const int Result = RUN_ALL_TESTS();
  CoUninitialize();
  return Result;
}
