#pragma once
// What reaches the CAD application and the windows: the automation lookup
// and the window calls, handed to the routes and to whoever reads the
// drawing. The platform's own, or a test's fakes; shared, so that a window
// and a thread reading beside it hold the same ones.

#include <memory>

#include "cad/Automation.h"
#include "cad/HandOver.h"
#include "cad/WindowCalls.h"

struct TCadServices {
  std::shared_ptr<TAutomationLookup> Lookup;
  std::shared_ptr<TWindowCalls> Calls;
  // Hand-overs that wait for the user, one at a time for the window.
  std::shared_ptr<THandOver> HandOver = std::make_shared<THandOver>();
};

// COM and the Win32 calls on Windows; the stand-ins elsewhere.
inline TCadServices PlatformCadServices() { return {PlatformAutomationLookup(), PlatformWindowCalls()}; }
