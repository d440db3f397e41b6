#include "platform/ProcessAlive.h"

#include <signal.h>

#include <cerrno>
#include <limits>

bool ProcessIsRunning(unsigned long Process) {
  if (Process == 0 || Process > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  // Signal 0 only asks; EPERM: it runs under another user.
  return ::kill(static_cast<pid_t>(Process), 0) == 0 || errno == EPERM;
}
