// The real program among other users and windows: an installed copy run by
// root and by two users, two windows of one folder closing together, a full
// disk beside the program, saves that a kill cut short.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

namespace {

constexpr uid_t Alice = 50001, Bob = 50002;

void WriteFile(const std::filesystem::path& Path, const std::string& Bytes, std::optional<uid_t> Owner = {}) {
  std::filesystem::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Bytes;
  if (Owner) {
    EXPECT_EQ(chown(Path.c_str(), *Owner, *Owner), 0);
  }
}

// A folder that a user owns, with the folders above it up to "home".
void MakeOwnFolder(const std::filesystem::path& Folder, uid_t Owner) {
  std::filesystem::create_directories(Folder);
  for (std::filesystem::path Each = Folder; Each.filename() != "home"; Each = Each.parent_path())
    ASSERT_EQ(chown(Each.c_str(), Owner, Owner), 0);
}

uid_t OwnerOf(const std::filesystem::path& Path) {
  struct stat Status {};
  return ::stat(Path.c_str(), &Status) == 0 ? Status.st_uid : static_cast<uid_t>(-1);
}

// The program at Executable run by User with Home as its home (and
// XDG_STATE_HOME only where given), closed by SIGTERM.
void RunAs(const std::filesystem::path& Executable, std::optional<uid_t> User, const std::filesystem::path& Home,
           std::optional<std::string> StateHome = {}) {
  const pid_t Child = StartProgramAt(
      Executable, {{{"HOME", Home.string()}, {"XDG_STATE_HOME", StateHome}, {"XDG_RUNTIME_DIR", std::nullopt}}, User});
  EndsNormallyBy(Child, SIGTERM);
}

}  // namespace

// An installed program keeps every user's files in that user's folder,
// root's too, and ignores what lies beside it; a user's copy run by root
// leaves the user's files alone.
TEST(Program, AnInstalledProgramKeepsEachUsersFilesApart) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  const TTempDirectory Temp("qrcode-users");
  std::filesystem::permissions(Temp.Path(), std::filesystem::perms::all);
  char Template[] = "/opt/qrcode-test-XXXXXX";
  if (!mkdtemp(Template)) GTEST_SKIP() << "/opt cannot be written";
  const std::filesystem::path Installed = Template;
  struct TRemoved {
    std::filesystem::path Path;
    ~TRemoved() { std::filesystem::remove_all(Path); }
  } Remove{Installed};
  std::filesystem::permissions(Installed, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
  std::filesystem::copy_file(QRCODE_WINDOW_PATH, Installed / "qrcode");
  const auto Home = [&](const char* Name) { return Temp.Path() / "home" / Name; };
  const auto State = [&](const char* Name) { return Home(Name) / ".local" / "state" / "qrcode"; };
  std::filesystem::create_directories(Home("root"));
  MakeOwnFolder(Home("alice"), Alice);
  MakeOwnFolder(Home("bob"), Bob);
  // Alice's own text and choice, from an earlier run.
  MakeOwnFolder(State("alice"), Alice);
  WriteFile(State("alice") / "QRCodeTextTemp.txt", "MY OWN TEXT", Alice);
  WriteFile(State("alice") / "qrcode.ini", "[TargetCAD]\r\nARES=1\r\nBrics=0\r\n", Alice);

  // Root's run: nothing beside the program, root's own files at home.
  ASSERT_NO_FATAL_FAILURE(RunAs(Installed / "qrcode", std::nullopt, Home("root")));
  EXPECT_FALSE(std::filesystem::exists(Installed / "qrcode.ini"));
  EXPECT_FALSE(std::filesystem::exists(Installed / "QRCodeTextTemp.txt"));
  EXPECT_TRUE(std::filesystem::exists(State("root") / "qrcode.ini"));

  // Stray files beside it, newer than any user's, are not read.
  WriteFile(Installed / "QRCodeTextTemp.txt", "ROOT STRAY");
  WriteFile(Installed / "qrcode.ini", "[TargetCAD]\r\nBrics=1\r\nApplication=ZWCAD\r\n");
  ASSERT_NO_FATAL_FAILURE(RunAs(Installed / "qrcode", Alice, Home("alice")));
  EXPECT_EQ(FileText(State("alice") / "QRCodeTextTemp.txt"), "MY OWN TEXT");
  const std::string AliceSettings = FileText(State("alice") / "qrcode.ini");
  EXPECT_NE(AliceSettings.find("ARES=1"), std::string::npos) << AliceSettings;
  EXPECT_EQ(AliceSettings.find("ZWCAD"), std::string::npos) << AliceSettings;
  EXPECT_EQ(OwnerOf(State("alice") / "qrcode.ini"), Alice);
  EXPECT_EQ(FileText(Installed / "QRCodeTextTemp.txt"), "ROOT STRAY");

  // A second user starts from the design's text, in a folder of his own.
  ASSERT_NO_FATAL_FAILURE(RunAs(Installed / "qrcode", Bob, Home("bob")));
  EXPECT_EQ(FileText(State("bob") / "QRCodeTextTemp.txt"), "QRCODE Ver.1.20\r\nfor BricsCAD\r\n");
  EXPECT_EQ(OwnerOf(State("bob") / "qrcode.ini"), Bob);
  EXPECT_EQ(FileText(State("alice") / "QRCodeTextTemp.txt"), "MY OWN TEXT");

  // Root, with Alice's HOME still set, runs Alice's own copy: her folder
  // is not root's, so root's files go to root's folder (here its
  // XDG_STATE_HOME), not beside her copy and not into her folder.
  const std::filesystem::path Portable = Home("alice") / "tools";
  MakeOwnFolder(Portable, Alice);
  std::filesystem::copy_file(QRCODE_WINDOW_PATH, Portable / "qrcode");
  WriteFile(Portable / "QRCodeTextTemp.txt", "ALICE PORTABLE", Alice);
  const std::string Before = FileText(State("alice") / "qrcode.ini");
  ASSERT_NO_FATAL_FAILURE(
      RunAs(Portable / "qrcode", std::nullopt, Home("alice"), (Home("root") / ".local" / "state").string()));
  EXPECT_EQ(FileText(Portable / "QRCodeTextTemp.txt"), "ALICE PORTABLE");
  EXPECT_EQ(OwnerOf(Portable / "QRCodeTextTemp.txt"), Alice);
  EXPECT_FALSE(std::filesystem::exists(Portable / "qrcode.ini"));
  EXPECT_EQ(FileText(State("alice") / "qrcode.ini"), Before);
  EXPECT_EQ(OwnerOf(State("alice") / "qrcode.ini"), Alice);
  EXPECT_EQ(FileText(State("root") / "QRCodeTextTemp.txt"), "QRCODE Ver.1.20\r\nfor BricsCAD\r\n")
      << "root keeps its own text";
}

// Two windows of one folder closed within moments of each other: the
// settings file is one window's whole, every section and line in place,
// never a mix (the last close wins).
TEST(Program, TwoWindowsClosingTogetherLeaveAWholeSettingsFile) {
  const TTempDirectory Temp("qrcode-two-windows");
  // A large unknown section makes each save long enough to overlap.
  std::string Settings = "[QRCODE]\r\nVersion=5\r\n[CADApplications]\r\nMyCAD=My.Application\r\nOther=Other.App\r\n";
  Settings += "[Notes]\r\n";
  for (int Line = 0; Line < 60000; ++Line) Settings += "note" + std::to_string(Line) + "=kept as written\r\n";
  Settings += "[TargetCAD]\r\nApplication=MyCAD\r\n";
  for (int Round = 0; Round < 12; ++Round) {
    SCOPED_TRACE("round " + std::to_string(Round));
    WriteFile(Temp.Path() / "qrcode.ini", Settings);
    const pid_t A = StartProgram(Temp.Path()), B = StartProgram(Temp.Path());
    ASSERT_TRUE(CatchesSignal(A, SIGTERM) && CatchesSignal(B, SIGTERM));
    kill(B, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(Round * 4));
    kill(A, SIGTERM);
    for (const pid_t Child : {A, B}) {
      const std::optional<int> Status = EndOf(Child, 600);
      ASSERT_TRUE(Status && WIFEXITED(*Status) && WEXITSTATUS(*Status) == 0);
    }
    const std::string Saved = FileText(Temp.Path() / "qrcode.ini");
    const auto At = [&](const std::string& Text) { return Saved.find(Text); };
    ASSERT_NE(At("[CADApplications]\r\nMyCAD=My.Application\r\nOther=Other.App\r\n[Notes]\r\n"), std::string::npos);
    ASSERT_NE(At("note59999=kept as written\r\n[TargetCAD]\r\nApplication=MyCAD\r\n"), std::string::npos);
    // One [TargetCAD], holding every key of the window.
    EXPECT_EQ(Saved.find("[TargetCAD]", At("[TargetCAD]") + 1), std::string::npos) << "two [TargetCAD]";
    EXPECT_GT(At("ProgId="), At("[TargetCAD]")) << "ProgId outside [TargetCAD]";
    EXPECT_GT(At("Brics="), At("[TargetCAD]")) << "Brics outside [TargetCAD]";
  }
}

// A full disk beside the program: the settings go to the user's folder
// whole, the window's keys changed and every other section kept, so the
// chosen application of [CADApplications] comes back at the next start.
TEST(Program, AFullDiskBesideSavesTheWholeSettingsInTheUsersFolder) {
  const TTempDirectory Temp("qrcode-full-beside");
  const std::filesystem::path Folder = Temp.Path() / "program", Own = Temp.Path() / "state" / "qrcode";
  std::filesystem::create_directories(Folder);
  if (RunCommand("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs " + Folder.string() + "' 2>&1").Status != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string Settings =
      "[QRCODE]\r\nVersion=5\r\n[CADApplications]\r\nMyCAD=My.Application\r\n[Kept]\r\nWhatever=1\r\n"
      "[TargetCAD]\r\nApplication=MyCAD\r\n";
  WriteFile(Temp.Path() / "settings", Settings);
  // The program on the full disk, its settings beside it, then the disk
  // filled; a signal closes it when it has started (the note on where the
  // files went waits for a user who is not there: it is killed then).
  const std::string Script =
      "mount -t tmpfs -o size=" + std::to_string(std::filesystem::file_size(QRCODE_WINDOW_PATH) + 32768) + " tmpfs " +
      Folder.string() + " && cp " + QRCODE_WINDOW_PATH + " " + Folder.string() + "/qrcode && cp " +
      (Temp.Path() / "settings").string() + " " + Folder.string() + "/qrcode.ini && (cat /dev/zero > " +
      Folder.string() +
      "/filler 2>/dev/null; true) && QT_QPA_PLATFORM=offscreen XDG_STATE_HOME=" + (Temp.Path() / "state").string() +
      " " + Folder.string() +
      "/qrcode & pid=$!; for i in $(seq 300); do sleep 0.1; "
      "[ $(( 0x$(sed -n \"s/SigCgt:\\t//p\" /proc/$pid/status) & 0x4000 )) -ne 0 ] && break; done; kill -TERM $pid; "
      "for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done; kill -KILL $pid 2>/dev/null; "
      "wait $pid; cat " +
      Folder.string() + "/qrcode.ini";
  const TCommandRun Run = RunCommand("unshare -m sh -c '" + Script + "' 2>&1");
  EXPECT_NE(Run.Output.find(Settings), std::string::npos) << "the old file stays whole: " << Run.Output;
  const std::string Copy = FileText(Own / "qrcode.ini");
  for (const char* Kept : {"[CADApplications]\r\nMyCAD=My.Application\r\n", "[Kept]\r\nWhatever=1\r\n",
                           "Application=MyCAD\r\n", "Version=", "ProgId="})
    EXPECT_NE(Copy.find(Kept), std::string::npos) << Kept << " in " << Copy;
}

// Saves a kill cut short leave new files beside the settings; the next
// start removes those of processes that no longer run, and no other file.
TEST(Program, NewFilesOfKilledSavesAreRemovedAtStart) {
  const TTempDirectory Temp("qrcode-stale");
  std::ifstream PidMax("/proc/sys/kernel/pid_max");
  long Largest = 4194304;
  PidMax >> Largest;
  const std::string Gone = std::to_string(Largest + 1), Running = std::to_string(getpid());
  const std::vector<std::string> Stale = {"qrcode.ini." + Gone + "-0.tmp", "QRCodeTextTemp.txt." + Gone + "-3.tmp",
                                          "makeQRCode.lsp." + Gone + "-1.tmp"};
  const std::vector<std::string> Kept = {"qrcode.ini." + Running + "-0.tmp", "other.ini." + Gone + "-0.tmp",
                                         "qrcode.ini." + Gone + ".tmp", "qrcode.ini.x" + Gone + "-0.tmp"};
  for (const auto& Folder : {Temp.Path(), Temp.Path() / "state" / "qrcode"})
    for (const std::string& Name : Stale) WriteFile(Folder / Name, "cut short");
  for (const std::string& Name : Kept) WriteFile(Temp.Path() / Name, "not ours to remove");
  ASSERT_NO_FATAL_FAILURE(EndsNormallyBy(StartProgram(Temp.Path()), SIGTERM));
  for (const auto& Folder : {Temp.Path(), Temp.Path() / "state" / "qrcode"})
    for (const std::string& Name : Stale) EXPECT_FALSE(std::filesystem::exists(Folder / Name)) << Folder / Name;
  for (const std::string& Name : Kept) EXPECT_TRUE(std::filesystem::exists(Temp.Path() / Name)) << Name;
}
