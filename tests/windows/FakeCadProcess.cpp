/*
 * Writes a program identifier's class into the registry and runs fake_cad.exe as a child process
 * that tests drive through its log file. The constructor returns only once the child's object can
 * be fetched by class identifier, so a test may connect straight away. Calls reads the log afresh
 * each time, which lets a test poll it while the child is still writing. WaitForExit is shared by
 * startup, shutdown and tests as both a timed wait and a state check.
 */
#include "windows/FakeCadProcess.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/ExecutablePath.h"
#include "support/FileText.h"

void RegisterProgId(const std::wstring& ProgId, const std::wstring& ClassId) {
  HKEY Key = nullptr;
  const std::wstring Path = ProgId + L"\\CLSID";
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, Path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &Key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("cannot register the program identifier");
  // A REG_SZ size is in bytes and includes the terminator: a 38-character class identifier gives
  // (38 + 1) * 2 = 78.
  RegSetValueExW(Key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(ClassId.c_str()),
                 static_cast<DWORD>((ClassId.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(Key);
}

void UnregisterProgId(const std::wstring& ProgId) { RegDeleteTreeW(HKEY_CLASSES_ROOT, ProgId.c_str()); }

TFakeCadProcess::TFakeCadProcess(const std::wstring& ClassId, const std::filesystem::path& Log,
                                 const std::wstring& Options)
    : FLog(Log) {
  const std::filesystem::path Program = ExecutablePath().parent_path() / "fake_cad.exe";
  // CreateProcessW may write into its command line, so this has to be a modifiable string.
  std::wstring Command =
      L"\"" + Program.wstring() + L"\" --clsid " + ClassId + L" --log \"" + Log.wstring() + L"\" " + Options;
  STARTUPINFOW Startup{};
  Startup.cb = sizeof Startup;
  if (!CreateProcessW(Program.c_str(), Command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup,
                      &FProcess))
    throw std::runtime_error("cannot start fake_cad.exe");
  // Ready once its object can be found.
  CLSID Id;
  CLSIDFromString(ClassId.c_str(), &Id);
  // 600 attempts with a 100 ms wait between them allow about a minute.
  for (int Attempt = 0; Attempt < 600; ++Attempt) {
    IUnknown* Object = nullptr;
    if (SUCCEEDED(GetActiveObject(Id, nullptr, &Object))) {
      Object->Release();
      return;
    }
    // The wait doubles as the pause between attempts, and a child that has ended stops the loop at
    // once.
    if (WaitForExit(100) != STILL_ACTIVE) break;
  }
  throw std::runtime_error("fake_cad.exe did not register its object");
}

TFakeCadProcess::~TFakeCadProcess() {
  // Asked to quit, it takes its object out of the running object table
  // before it ends. Killed, it may still answer a call for a moment under
  // Wine after its handle says it ended, and the next test would find it.
  if (WaitForExit(0) == STILL_ACTIVE && PostThreadMessageW(FProcess.dwThreadId, WM_QUIT, 0, 0)) WaitForExit(10000);
  // Reached with the child still running if the quit message could not be posted or the ten
  // seconds ran out.
  if (WaitForExit(0) == STILL_ACTIVE) {
    TerminateProcess(FProcess.hProcess, 0);
    WaitForSingleObject(FProcess.hProcess, 10000);
  }
  CloseHandle(FProcess.hThread);
  CloseHandle(FProcess.hProcess);
}

DWORD TFakeCadProcess::WaitForExit(DWORD Milliseconds) const {
  WaitForSingleObject(FProcess.hProcess, Milliseconds);
  DWORD Code = STILL_ACTIVE;
  GetExitCodeProcess(FProcess.hProcess, &Code);
  return Code;
}

std::vector<std::string> TFakeCadProcess::Calls(bool WithLookups) const {
  std::vector<std::string> Lines;
  const std::string Text = FileText(FLog);
  std::size_t Start = 0;
  while (Start < Text.size()) {
    std::size_t End = Text.find('\n', Start);
    // A last line without a newline is still taken, up to the end of the text.
    if (End == std::string::npos) End = Text.size();
    std::string Line = Text.substr(Start, End - Start);
    Start = End + 1;
    if (Line == "READY" || (!WithLookups && Line.starts_with("? "))) continue;
    Lines.push_back(std::move(Line));
  }
  return Lines;
}
