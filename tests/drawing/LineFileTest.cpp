/*
 * Checks the exact bytes WriteLineFile leaves on disk and what becomes of the old file when a
 * write succeeds or fails. Each test runs in its own temporary directory and reads results back
 * through the fixture's Read. Failures are raised as exceptions, and the folder is then inspected
 * for what remains.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "drawing/LineFile.h"
#include "support/TempDirectory.h"

namespace {

// A fresh directory per test, removed afterwards.
class LineFile : public ::testing::Test {
 protected:
  // Must stay declared before Directory, which is initialized from it; members are set up in order
  // of declaration.
  TTempDirectory Temporary{"qrcode-linefile"};
  const std::filesystem::path Directory = Temporary.Path();
  static std::string Read(const std::filesystem::path& Path) {
    // Binary mode keeps Windows from turning CR LF into LF, which would hide the line ends under
    // test.
    std::ifstream File(Path, std::ios::binary);
    std::stringstream Content;
    Content << File.rdbuf();
    return Content.str();
  }
};

}  // namespace

TEST_F(LineFile, EveryLineEndsWithCrLfAndNoMark) {
  const auto Path = Directory / "out.txt";
  // A CR LF inside a line is kept as it is, not doubled, and an empty line still gets its line
  // end.
  WriteLineFile(Path, {"first", "two\r\nlines", "", "日"});
  EXPECT_EQ(Read(Path), "first\r\ntwo\r\nlines\r\n\r\n日\r\n");
  WriteLineFile(Path, {"again"});
  EXPECT_EQ(Read(Path), "again\r\n") << "an existing file is replaced";
}

TEST_F(LineFile, ReplacesALinkInsteadOfWritingThroughIt) {
  const auto Target = Directory / "precious.txt";
  std::ofstream(Target) << "keep me";
  const auto Path = Directory / "out.dxf";
  std::error_code Error;
  // The error_code form does not throw, so a system that refuses links skips the test.
  std::filesystem::create_symlink(Target, Path, Error);
  if (Error) GTEST_SKIP() << "this system makes no symbolic links: " << Error.message();
  WriteLineFile(Path, {"new"});
  EXPECT_EQ(Read(Target), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(Path));
  EXPECT_EQ(Read(Path), "new\r\n");
}

TEST_F(LineFile, FailureNamesThePath) {
  const auto Path = Directory / "missing" / "out.lsp";
  try {
    WriteLineFile(Path, {"x"});
    ADD_FAILURE() << "no exception";
  } catch (const EFileWriteError& Error) {
    // Said as a kind with the path and the system's reason (a missing folder).
    const std::u8string Named = (std::filesystem::path("missing") / "out.lsp").u8string();
    const TSaid& Said = Error.Said();
    EXPECT_EQ(Said.Kind, TWord::CannotWrite);
    // The single value holds the path, and the reason is nested as a kind of its own.
    ASSERT_EQ(Said.Values.size(), 1u);
    EXPECT_NE(Said.Values[0].second.find(std::string(Named.begin(), Named.end())), std::string::npos)
        << Said.Values[0].second;
    ASSERT_EQ(Said.Inner.size(), 1u);
    EXPECT_EQ(Said.Inner[0].second.Kind, TWord::ReasonFolderMissing);
  }
}

// A write that fails half way (the producer's error stands for a full disk
// or a size limit) leaves the old file as it was and nothing else beside it.
TEST_F(LineFile, AFailedWriteLeavesTheOldFileWhole) {
  const auto Path = Directory / "makeQRCode.lsp";
  WriteLineFile(Path, {"(old script)"});
  EXPECT_THROW(WriteLineFile(Path,
                             [](const TTextSink& Sink) {
                               // About 2.8 MB goes out before the throw, so the failure comes well
                               // into the output.
                               for (int I = 0; I < 100000; ++I) Sink("(entmake '((0 . \"SOLID\")))");
                               throw std::runtime_error("the disk is full");
                             }),
               std::runtime_error);
  EXPECT_EQ(Read(Path), "(old script)\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Directory), {}), 1) << "no partial file beside it";
}
