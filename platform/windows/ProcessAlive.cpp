/*
 * Tells whether a process id still names a running process, by testing its handle without waiting.
 */
#include "platform/ProcessAlive.h"

#include <windows.h>

#include <limits>

bool ProcessIsRunning(unsigned long Process) {
  if (Process == 0 || Process > std::numeric_limits<DWORD>::max()) return false;
  const HANDLE Handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(Process));
  // Being refused access still shows that the process exists.
  if (!Handle) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool Running = WaitForSingleObject(Handle, 0) == WAIT_TIMEOUT;
  CloseHandle(Handle);
  return Running;
}
