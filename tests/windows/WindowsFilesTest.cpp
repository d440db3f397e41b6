// The platform's files and code page: replacing a file another program
// holds, creating a file only where none is, the executable's own path,
// and the system's reasons in the user's words.

#include <gtest/gtest.h>
#include <windows.h>
#undef ReplaceFile

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/words/Catalogue.h"
#include "drawing/LineFile.h"
#include "platform/ExecutablePath.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemReason.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

namespace {

// Another program's open handle on a file, with the sharing it allows.
class THeldFile {
 public:
  THeldFile(const std::filesystem::path& Path, DWORD Access, DWORD Sharing)
      : FHandle(CreateFileW(Path.c_str(), Access, Sharing, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~THeldFile() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
  }
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;
  bool Held() const { return FHandle != INVALID_HANDLE_VALUE; }

 private:
  HANDLE FHandle;
};

std::size_t FileCount(const std::filesystem::path& Directory) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Directory), {}));
}

}  // namespace

TEST(WindowsFiles, SettingsAreReplacedWhileAReaderHoldsThem) {
  const TTempDirectory Temp("qrcode-replace");
  const auto Path = Temp.Path() / "qrcode.ini";
  struct TCase {
    const char* Reader;
    DWORD Sharing;
  };
  // An editor shares reading and writing; a viewer that also lets the file
  // be deleted is the easy case.
  for (const TCase& C : {TCase{"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
                         TCase{"shares everything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(C.Reader);
    std::ofstream(Path, std::ios::binary) << "[QRCODE]\r\nVersion=3\r\n";
    {
      const THeldFile Reader(Path, GENERIC_READ, C.Sharing);
      ASSERT_TRUE(Reader.Held());
      ReplaceFile(Path, "[QRCODE]\r\nVersion=12\r\nErrorLevel=2\r\n");
    }
    EXPECT_EQ(FileText(Path), "[QRCODE]\r\nVersion=12\r\nErrorLevel=2\r\n");
    EXPECT_EQ(FileCount(Temp.Path()), 1u) << "no new file left beside it";
  }
  // A reader that lets nobody write: the save fails and the old file stays.
  {
    const THeldFile Reader(Path, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(Reader.Held());
    EXPECT_THROW(ReplaceFile(Path, "lost"), std::system_error);
  }
  EXPECT_EQ(FileText(Path), "[QRCODE]\r\nVersion=12\r\nErrorLevel=2\r\n");
  EXPECT_EQ(FileCount(Temp.Path()), 1u);
}

TEST(WindowsFiles, BlockFilesAreCreatedNeverOpened) {
  const TTempDirectory Temp("qrcode-anew");
  const auto Path = Temp.Path() / "makeQRCode.lsp";
  std::ofstream(Path, std::ios::binary) << "held";
  {
    // Held without leave to delete: the old file cannot go, and nothing is
    // written into it.
    const THeldFile Reader(Path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(Reader.Held());
    EXPECT_EQ(FileText(Path), "held");
    try {
      WriteLineFile(Path, {"new"});
      ADD_FAILURE() << "written into a file another program holds";
    } catch (const EFileWriteError& Error) {
      const std::string Said = Explained(Error, TLanguage::Japanese);
      EXPECT_NE(Said.find("makeQRCode.lsp に書き込めません"), std::string::npos) << Said;
    }
  }
  WriteLineFile(Path, {"new"});
  EXPECT_EQ(FileText(Path), "new\r\n");
}

TEST(WindowsFiles, ExecutablePathAndSystemReasons) {
  EXPECT_EQ(ExecutablePath().filename(), "windows_tests.exe");
  EXPECT_TRUE(std::filesystem::exists(ExecutablePath()));

  struct TCase {
    DWORD Code;
    const char* Words;
  };
  for (const TCase& C :
       {TCase{ERROR_ACCESS_DENIED, "アクセスが拒否されました"}, TCase{ERROR_DISK_FULL, "ディスクに空きがありません"},
        TCase{ERROR_PATH_NOT_FOUND, "フォルダーが見つかりません"}}) {
    const std::string Reason =
        Say(SystemReason(std::error_code(static_cast<int>(C.Code), std::system_category())), TLanguage::Japanese);
    EXPECT_TRUE(Reason.starts_with(C.Words)) << Reason;
    EXPECT_GT(Reason.size(), std::string(C.Words).size()) << "the system's own words follow";
    // Ours once, also where the system's words are the same.
    EXPECT_EQ(Reason.find(C.Words, 1), std::string::npos) << Reason;
  }
}

// What Explorer's properties show of both executables: the product, its
// version as the build numbers it, and the file's own description.
TEST(VersionResource, BothExecutablesNameTheProductAndVersion) {
  const std::filesystem::path Directory = ExecutablePath().parent_path();
  for (const wchar_t* Name : {L"qrcode.exe", L"qrcode-cli.exe"}) {
    SCOPED_TRACE(std::filesystem::path(Name).string());
    const std::filesystem::path File = Directory / Name;
    DWORD Ignored = 0;
    const DWORD Size = GetFileVersionInfoSizeW(File.c_str(), &Ignored);
    ASSERT_GT(Size, 0u) << "no version resource";
    std::vector<char> Info(Size);
    ASSERT_TRUE(GetFileVersionInfoW(File.c_str(), 0, Size, Info.data()));
    const auto Value = [&](const wchar_t* Key) {
      void* Text = nullptr;
      UINT Length = 0;
      const std::wstring Path = std::wstring(L"\\StringFileInfo\\041104B0\\") + Key;
      if (!VerQueryValueW(Info.data(), Path.c_str(), &Text, &Length) || Length == 0) return std::wstring();
      return std::wstring(static_cast<const wchar_t*>(Text));
    };
    EXPECT_EQ(Value(L"ProductName"), L"QRCODE");
    EXPECT_EQ(Value(L"ProductVersion"), L"1.31");
    EXPECT_EQ(Value(L"OriginalFilename"), Name);
    VS_FIXEDFILEINFO* Fixed = nullptr;
    UINT Length = 0;
    ASSERT_TRUE(VerQueryValueW(Info.data(), L"\\", reinterpret_cast<void**>(&Fixed), &Length));
    EXPECT_EQ(Fixed->dwFileVersionMS, (1u << 16) | 31u);
  }
}
