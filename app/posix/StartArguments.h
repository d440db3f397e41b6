#pragma once
// What the window program answers before it opens a window: --help and
// --version print and end, as command-line tools do, and a start without
// any display to show the window on ends with words instead of Qt's abort.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

// The exit status when the program ends without a window: 0 after --help
// (-h) or --version (-V) printed on Out; 2 when no display is found (no
// DISPLAY or WAYLAND_DISPLAY, and no QT_QPA_PLATFORM or -platform naming
// a platform that needs none, such as offscreen), said on Err. Nothing
// when the window opens. Variable gives an environment variable (empty
// when it is not set).
std::optional<int> AnswerWithoutWindow(int Count, const char* const* Arguments,
                                       const std::function<std::string(const char*)>& Variable, std::ostream& Out,
                                       std::ostream& Err);
