#pragma once
// The real window program (POSIX) started as a process of its own, as users
// start it: offscreen, from a folder of the test's, as a user of the
// test's choosing; and ended by a signal the way a desktop ends it.

#include <gtest/gtest.h>
#include <signal.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// How the program is started: its environment beyond QT_QPA_PLATFORM and
// the user it runs as.
struct TProgramStart {
  // Variables set (a value) or removed (nothing) in the child.
  std::vector<std::pair<std::string, std::optional<std::string>>> Environment;
  std::optional<uid_t> User;  // with its own group number; root stays root
  rlim_t FileSizeLimit = RLIM_INFINITY;
};

// The program at Executable started as Start says.
inline pid_t StartProgramAt(const std::filesystem::path& Executable, const TProgramStart& Start) {
  const pid_t Child = fork();
  if (Child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const auto& [Name, Value] : Start.Environment)
      if (Value)
        setenv(Name.c_str(), Value->c_str(), 1);
      else
        unsetenv(Name.c_str());
    const rlimit Limit{Start.FileSizeLimit, Start.FileSizeLimit};
    if (Start.FileSizeLimit != RLIM_INFINITY) setrlimit(RLIMIT_FSIZE, &Limit);
    if (Start.User && (setgroups(0, nullptr) != 0 || setgid(*Start.User) != 0 || setuid(*Start.User) != 0)) _exit(126);
    execl(Executable.c_str(), "qrcode", nullptr);
    _exit(127);
  }
  return Child;
}

// The real program copied into Directory and started there (its own folder
// for the user inside Directory), with a file size limit when given.
inline pid_t StartProgram(const std::filesystem::path& Directory, rlim_t FileSizeLimit = RLIM_INFINITY) {
  const auto Executable = Directory / "qrcode";
  if (!std::filesystem::exists(Executable)) std::filesystem::copy_file(QRCODE_WINDOW_PATH, Executable);
  return StartProgramAt(Executable, {{{"XDG_STATE_HOME", (Directory / "state").string()}}, {}, FileSizeLimit});
}

// Whether Child came to catch Signal within 30 s.
inline bool CatchesSignal(pid_t Child, int Signal) {
  for (int Try = 0; Try < 600; ++Try) {
    std::ifstream Status("/proc/" + std::to_string(Child) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
      if (Line.rfind("SigCgt:", 0) == 0 && ((std::stoull(Line.substr(7), nullptr, 16) >> (Signal - 1)) & 1))
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Child's wait status once it ends; nothing when it has not ended within
// Tries x 50 ms (it is killed then).
inline std::optional<int> EndOf(pid_t Child, int Tries) {
  int Status = 0;
  for (int Try = 0; Try < Tries; ++Try) {
    if (waitpid(Child, &Status, WNOHANG) == Child) return Status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(Child, SIGKILL);
  waitpid(Child, &Status, 0);
  return std::nullopt;
}

// Sends Signal to Child once it catches it; Child must then end the normal
// way, with exit status 0.
inline void EndsNormallyBy(pid_t Child, int Signal) {
  ASSERT_TRUE(CatchesSignal(Child, Signal)) << "the program never caught the signal";
  kill(Child, Signal);
  const std::optional<int> Status = EndOf(Child, 600);
  ASSERT_TRUE(Status) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*Status) && WEXITSTATUS(*Status) == 0) << "status " << *Status;
}
