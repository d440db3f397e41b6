#pragma once
// A fresh directory for one test, named after the process and the test,
// removed with everything in it when the test ends.

#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#define QRCODE_TEST_PID ::_getpid()
#else
#include <unistd.h>
#define QRCODE_TEST_PID ::getpid()
#endif

#include <filesystem>
#include <string>

class TTempDirectory {
 public:
  explicit TTempDirectory(const std::string& Prefix)
      : FPath(std::filesystem::temp_directory_path() /
              (Prefix + "-" + std::to_string(QRCODE_TEST_PID) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TTempDirectory() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }
  TTempDirectory(const TTempDirectory&) = delete;
  TTempDirectory& operator=(const TTempDirectory&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};
