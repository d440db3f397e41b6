#pragma once
// A program of the build started as a user starts it: a process of its own
// with its own command line, its standard output and error caught in files
// (no pipes to drain, so it can never block on a full one).

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/ExecutablePath.h"

struct TProcessRun {
  DWORD Status;
  std::string Out, Err;  // the bytes it wrote
};

// Runs Program (a file beside the test executable) with CommandLine after
// its quoted name, in Directory, and waits up to Milliseconds for its end;
// a process still running then is ended with status 0xDEAD. Raises
// std::runtime_error when it cannot start.
inline TProcessRun RunProgram(const std::wstring& Program, const std::wstring& CommandLine,
                              const std::filesystem::path& Directory, DWORD Milliseconds = 120000) {
  const std::filesystem::path Path = ExecutablePath().parent_path() / Program;
  const std::filesystem::path OutPath = Directory / "process-out.bin", ErrPath = Directory / "process-err.bin";
  SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
  const auto Create = [&](const std::filesystem::path& File) {
    return CreateFileW(File.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &Inherit, CREATE_ALWAYS, 0, nullptr);
  };
  HANDLE Out = Create(OutPath), Err = Create(ErrPath);
  HANDLE In = CreateFileW(L"NUL", GENERIC_READ, 0, &Inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW Startup{};
  Startup.cb = sizeof Startup;
  Startup.dwFlags = STARTF_USESTDHANDLES;
  Startup.hStdInput = In;
  Startup.hStdOutput = Out;
  Startup.hStdError = Err;
  std::wstring Command = L"\"" + Path.wstring() + L"\" " + CommandLine;
  PROCESS_INFORMATION Process{};
  const BOOL Started = CreateProcessW(Path.c_str(), Command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      Directory.c_str(), &Startup, &Process);
  CloseHandle(In);
  CloseHandle(Out);
  CloseHandle(Err);
  if (!Started) throw std::runtime_error("cannot start the program");
  DWORD Status = 0xDEAD;
  if (WaitForSingleObject(Process.hProcess, Milliseconds) == WAIT_OBJECT_0)
    GetExitCodeProcess(Process.hProcess, &Status);
  else
    TerminateProcess(Process.hProcess, 0xDEAD), WaitForSingleObject(Process.hProcess, 10000);
  CloseHandle(Process.hThread);
  CloseHandle(Process.hProcess);
  const auto Bytes = [](const std::filesystem::path& File) {
    std::ifstream Stream(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(Stream), {});
  };
  return {Status, Bytes(OutPath), Bytes(ErrPath)};
}
