#pragma once
// A shell command run to its end (POSIX): the bytes it wrote on standard
// output and its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

struct TCommandRun {
  std::string Output;
  int Status;  // the exit status; -1 when it could not run or did not exit
};

inline TCommandRun RunCommand(const std::string& Command) {
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) return {"", -1};
  std::string Output;
  char Buffer[4096];
  for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;) Output.append(Buffer, Read);
  const int Status = pclose(Pipe);
  return {Output, Status != -1 && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1};
}
