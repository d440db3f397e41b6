// Files survive faults: a full disk, two writers at once, the end of the
// program by a signal; and the box names the real cause, once.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "ProgramRun.h"
#include "WindowFixture.h"
#include "app/Profile.h"
#include "platform/ReplaceFile.h"

namespace {

// Lowers the largest file this process may write; a write past it fails as
// on a full disk (EFBIG instead of ENOSPC, with no mount needed).
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit New = FOld;
    New.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &New);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FOld{};
  sighandler_t FOldHandler;
};

std::vector<std::string> FilesIn(const std::filesystem::path& Directory) {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(Directory)) Names.push_back(Entry.path().filename());
  std::sort(Names.begin(), Names.end());
  return Names;
}

}  // namespace

TEST_F(WindowTest, AFullDiskKeepsTheOldFilesAndSaysWhyOnce) {
  const std::string OldText = "the user's last lines\r\n" + std::string(200, 'z');
  const std::string OldSettings = "[QRCODE]\r\nVersion=5\r\n" + std::string(200, ';') + "\r\n";
  Write(TextFile(), OldText);
  Write(Settings(), OldSettings);
  Open();
  Form->Memo1->SetText(u"new text " + std::u16string(300, u'n'));
  {
    const TFileSizeLimit Full(64);
    Close();
  }
  EXPECT_EQ(Read(TextFile()), OldText);
  EXPECT_EQ(Read(Settings()), OldSettings);
  // The user's own folder was tried too (its folder inside the test's).
  EXPECT_EQ(FilesIn(Directory), (std::vector<std::string>{"QRCodeTextTemp.txt", "qrcode.ini", "state"}))
      << "no new file left";
  EXPECT_TRUE(FilesIn(OwnFolder()).empty()) << "nothing half written in the user's folder either";
  ASSERT_EQ(Errors.size(), 1u) << "one box";
  for (const std::string& Expected : {Settings().string() + " に書き込めません\nファイルが大きすぎます",
                                      TextFile().string() + " に書き込めません\nファイルが大きすぎます"})
    EXPECT_NE(Errors[0].find(Expected), std::string::npos) << Errors[0];
  // Each file's reason once: "(File too large)", not "(File too large): File too large".
  const std::string Reason = std::error_code(EFBIG, std::generic_category()).message();
  std::size_t Count = 0;
  for (std::size_t At = Errors[0].find(Reason); At != std::string::npos; At = Errors[0].find(Reason, At + 1)) ++Count;
  EXPECT_EQ(Count, 2u) << Errors[0];
}

// An insertion whose script cannot be written whole leaves the last script
// as it was, beside the program and in the user's folder, and says so.
TEST_F(WindowTest, AFailedScriptWriteLeavesTheOldScriptWhole) {
  const auto Script = Directory / "makeQRCode.lsp";
  Write(Script, "(princ \"the last complete script\")\r\n");
  std::filesystem::create_directories(OwnFolder());
  Write(OwnFolder() / "makeQRCode.lsp", "(princ \"the one in the user's folder\")\r\n");
  Open();
  {
    const TFileSizeLimit Full(4096);  // the script of version 3 is some 40 KB
    UserClick("Button4");
  }
  EXPECT_EQ(Read(Script), "(princ \"the last complete script\")\r\n");
  EXPECT_EQ(Read(OwnFolder() / "makeQRCode.lsp"), "(princ \"the one in the user's folder\")\r\n");
  EXPECT_EQ(FilesIn(OwnFolder()), (std::vector<std::string>{"makeQRCode.lsp"})) << "no partial file";
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find(Script.string() + " に書き込めません"), std::string::npos) << Errors[0];
}

TEST(ReplaceFile, TwoWritersAtOnceLeaveOneWholeFile) {
  const TTempDirectory Temporary("qrcode-replace");
  const auto Path = Temporary.Path() / "qrcode.ini";
  const std::string Contents[2] = {std::string(1 << 16, 'a'), std::string(1 << 16, 'b')};
  pid_t Children[2];
  for (int I = 0; I < 2; ++I) {
    Children[I] = fork();
    if (Children[I] == 0) {
      for (int Round = 0; Round < 100; ++Round) ReplaceFile(Path, Contents[I]);
      _exit(0);
    }
  }
  for (pid_t Child : Children) {
    int Status = 0;
    waitpid(Child, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  }
  const std::string Final = FileText(Path);
  EXPECT_TRUE(Final == Contents[0] || Final == Contents[1]) << "a mix of both writers";
  EXPECT_EQ(FilesIn(Temporary.Path()), std::vector<std::string>{"qrcode.ini"});
}

// A save while another process replaces the settings file again and
// again (a second window closing): each save takes one file whole, old or
// new, never its plan from one and its lines from the other.
TEST(Profile, ASaveTakesAFileAnotherProcessReplacesWhole) {
  const TTempDirectory Temporary("qrcode-profile-race");
  const auto Path = Temporary.Path() / "qrcode.ini";
  // Two layouts of one file: the key to change stands on other lines.
  std::string Notes;
  for (int Line = 0; Line < 3000; ++Line) Notes += "n" + std::to_string(Line) + "=1\r\n";
  const std::string Tail = "[TargetCAD]\r\nProgId=old\r\nBrics=1\r\n";
  const std::string Layouts[2] = {"[CADApplications]\r\nMyCAD=My.App\r\n" + Tail + "[Notes]\r\n" + Notes,
                                  "[Notes]\r\n" + Notes + "[CADApplications]\r\nMyCAD=My.App\r\n" + Tail};
  const auto Saved = [](std::string Text) { return Text.replace(Text.find("ProgId=old"), 10, "ProgId=new"); };
  ReplaceFile(Path, Layouts[0]);
  const pid_t Writer = fork();
  if (Writer == 0) {
    for (int Round = 0; Round < 4000; ++Round) ReplaceFile(Path, Layouts[Round % 2]);
    _exit(0);
  }
  int Mixed = 0, Saves = 0;
  while (waitpid(Writer, nullptr, WNOHANG) == 0) {
    TProfile Settings(Path);
    Settings.WriteString("TargetCAD", "ProgId", "new");
    ++Saves;
    const std::string Now = FileText(Path);
    if (Now != Layouts[0] && Now != Layouts[1] && Now != Saved(Layouts[0]) && Now != Saved(Layouts[1])) ++Mixed;
  }
  EXPECT_GT(Saves, 10);
  EXPECT_EQ(Mixed, 0) << "of " << Saves << " saves";
}

// The real program, ended by a signal while its window is open, closes it
// the normal way: exit status 0, settings and text saved.
TEST(Program, SignalsCloseTheWindowTheNormalWay) {
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(Signal);
    const TTempDirectory Temporary("qrcode-signal-" + std::to_string(Signal));
    std::ofstream(Temporary.Path() / "QRCodeTextTemp.txt", std::ios::binary) << "typed before the signal";
    const pid_t Child = StartProgram(Temporary.Path());
    ASSERT_NO_FATAL_FAILURE(EndsNormallyBy(Child, Signal));
    EXPECT_NE(FileText(Temporary.Path() / "qrcode.ini").find("[TargetCAD]"), std::string::npos)
        << "the settings were saved";
    EXPECT_EQ(FileText(Temporary.Path() / "QRCodeTextTemp.txt"), "typed before the signal");
  }
}

// A text file too large for any code (100 MB of short lines) is not read:
// the program starts at once with a note, which a signal closes like the
// window; the file stays as it was.
TEST(Program, AHugeTextFileIsNotReadAndStaysAsItWas) {
  const TTempDirectory Temporary("qrcode-huge-text");
  std::string Huge;
  for (int Line = 0; Line < 100'000; ++Line) Huge += "0123456789ABC\n";
  std::ofstream(Temporary.Path() / "QRCodeTextTemp.txt", std::ios::binary) << Huge;
  const pid_t Child = StartProgram(Temporary.Path());
  ASSERT_NO_FATAL_FAILURE(EndsNormallyBy(Child, SIGTERM));
  EXPECT_TRUE(FileText(Temporary.Path() / "QRCodeTextTemp.txt") == Huge) << "the file was replaced";
  EXPECT_NE(FileText(Temporary.Path() / "qrcode.ini").find("[TargetCAD]"), std::string::npos)
      << "the settings were saved";
}

// Past the file size limit (ulimit -f) the close does not kill the program
// by SIGXFSZ: the writes fail with their error, the new files are removed
// and the old ones stay whole; the one box says why (it waits for a user
// who is not there, so the test ends the program then).
TEST(Program, AFileSizeLimitIsAnErrorNotASignal) {
  const TTempDirectory Temporary("qrcode-xfsz");
  const std::string Old = "the old text, longer than the limit allows: " + std::string(200, 'o');
  std::ofstream(Temporary.Path() / "QRCodeTextTemp.txt", std::ios::binary) << Old;
  const pid_t Child = StartProgram(Temporary.Path(), 64);
  ASSERT_TRUE(CatchesSignal(Child, SIGTERM)) << "the program never caught SIGTERM";
  kill(Child, SIGTERM);
  // The box waits for a user who is not there: an end within 3 s or none.
  const int Status = EndOf(Child, 60).value_or(0);
  EXPECT_FALSE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ) << "ended by SIGXFSZ";
  EXPECT_EQ(FileText(Temporary.Path() / "QRCodeTextTemp.txt"), Old);
  for (const auto& Entry : std::filesystem::directory_iterator(Temporary.Path()))
    EXPECT_EQ(Entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << Entry.path();
}
