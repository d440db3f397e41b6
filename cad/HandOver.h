#pragma once
// The hand-over to an application whose SendCommand returns only when the
// command it started stops waiting for the user (IJCAD: the block stays on
// the cursor until it is placed). The command is sent from a thread of its
// own, which reaches the application itself (GetCadApplication inside a
// TAutomationThread), so that the window goes on repainting and answering
// however long the user takes. One at a time: while one waits, Send sends
// nothing. A window closed meanwhile neither waits for it nor is held by it.

#include <atomic>
#include <memory>
#include <string>

#include "cad/Automation.h"

class THandOver {
 public:
  // Whether a command sent earlier is still waiting.
  bool Busy() const { return FBusy->load(); }
  // Sends Command to the running application of ProgId through Lookup on a
  // thread of its own and returns at once; false, and nothing sent, while
  // Busy. The thread's failures are silent, as the routes' automation
  // failures after the script is written are.
  bool Send(std::shared_ptr<TAutomationLookup> Lookup, std::u16string ProgId, std::u16string Command);

 private:
  std::shared_ptr<std::atomic<bool>> FBusy = std::make_shared<std::atomic<bool>>(false);
};
