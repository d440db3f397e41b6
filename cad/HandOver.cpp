#include "cad/HandOver.h"

#include <thread>

bool THandOver::Send(std::shared_ptr<TAutomationLookup> Lookup, std::u16string ProgId, std::u16string Command) {
  bool Idle = false;
  if (!FBusy->compare_exchange_strong(Idle, true)) return false;
  // Detached: the thread holds what it uses (the lookup, the flag), and a
  // program that ends meanwhile ends it.
  std::thread([Lookup = std::move(Lookup), ProgId = std::move(ProgId), Command = std::move(Command), Busy = FBusy] {
    try {
      const TAutomationThread Automation;
      GetCadApplication(*Lookup, ProgId)->ActiveDocument()->SendCommand(Command);
    } catch (...) {
      // Nobody to tell: the script is written, and loading it by hand is said elsewhere.
    }
    Busy->store(false);
  }).detach();
  return true;
}
