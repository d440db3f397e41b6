/*
 * Decides, before any QApplication exists, whether the program can go on to its window. The
 * arguments are scanned first, so help and version work without a display; only then are the
 * platform and the two display variables weighed. The environment comes in through Variable and
 * the output through the two streams, so nothing global is touched.
 */
#include "app/posix/StartArguments.h"

#include <string_view>

#include "Version.h"

namespace {

constexpr const char* Usage =
    "Usage: qrcode [-h|--help] [-V|--version]\n"
    "Opens the QRCODE window (Japanese user interface): a text becomes a QR Code\n"
    "symbol, inserted as a block into the CAD application's drawing by an AutoLISP\n"
    "script. It needs a desktop session; qrcode-cli(1) does the same from the\n"
    "command line without one. Qt's own options (-platform NAME ...) are taken too.\n";

// Platforms that show nothing on a screen, or need none of their own.
bool NeedsNoDisplay(std::string_view Platform) {
  // An empty name means no platform was asked for, so a display is still needed. The prefix test
  // also covers variants such as wayland-egl.
  return !Platform.empty() && !Platform.starts_with("xcb") && !Platform.starts_with("wayland");
}

}  // namespace

std::optional<int> AnswerWithoutWindow(int Count, const char* const* Arguments,
                                       const std::function<std::string(const char*)>& Variable, std::ostream& Out,
                                       std::ostream& Err) {
  std::string Platform = Variable("QT_QPA_PLATFORM");
  for (int I = 1; I < Count; ++I) {
    const std::string_view Argument = Arguments[I];
    if (Argument == "--help" || Argument == "-h") {
      Out << Usage;
      return 0;
    }
    if (Argument == "--version" || Argument == "-V") {
      Out << "qrcode " << QRCODE_VERSION_TEXT << "\n";
      return 0;
    }
    // Overrides QT_QPA_PLATFORM, and the last one given wins. The bound check leaves a trailing
    // -platform without its value alone.
    if ((Argument == "-platform" || Argument == "--platform") && I + 1 < Count) Platform = Arguments[I + 1];
  }
  // With -platform offscreen this passes even when both display variables are empty.
  if (NeedsNoDisplay(Platform) || !Variable("DISPLAY").empty() || !Variable("WAYLAND_DISPLAY").empty())
    return std::nullopt;
  Err << "qrcode: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the window needs a desktop "
         "session; qrcode-cli makes codes and block files without one\n";
  return 2;
}
