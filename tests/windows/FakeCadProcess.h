#pragma once
// The stand-in CAD application (fake_cad.exe, beside the test) as a process
// of its own, registered under a program identifier of this prefix.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

// Program identifier → class identifier in the registry, as a CAD
// application's installer leaves it; Unregister removes it again.
void RegisterProgId(const std::wstring& ProgId, const std::wstring& ClassId);
void UnregisterProgId(const std::wstring& ProgId);

class TFakeCadProcess {
 public:
  // Starts the fake with Options (see FakeCadServer.cpp) and waits until its
  // object is in the running object table. Raises std::runtime_error when it
  // does not get there.
  TFakeCadProcess(const std::wstring& ClassId, const std::filesystem::path& Log, const std::wstring& Options = L"");
  // Ends the process if it still runs: asks it to quit (it revokes its
  // object), and kills it when it does not within ten seconds.
  ~TFakeCadProcess();
  TFakeCadProcess(const TFakeCadProcess&) = delete;
  TFakeCadProcess& operator=(const TFakeCadProcess&) = delete;

  // The calls logged so far, READY excluded; lookups ("? ...") only when
  // asked for.
  std::vector<std::string> Calls(bool WithLookups = false) const;
  // Waits up to Milliseconds for the process to end; its exit code, or
  // STILL_ACTIVE.
  DWORD WaitForExit(DWORD Milliseconds) const;

 private:
  std::filesystem::path FLog;
  PROCESS_INFORMATION FProcess{};
};
