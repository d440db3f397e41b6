/*
 * Resolves the application's name to its automation identifier, reads the drawing open there and
 * writes what was found like the result of --read. COM runs only during the reading. The result is
 * held outside that scope, so formatting and writing need no connection to the application.
 */
#include "cli/ReadCad.h"

#include <ostream>
#include <string_view>

#include "app/words/Catalogue.h"
#include "cad/Automation.h"
#include "cad/CadApplications.h"
#include "cad/DrawingWalk.h"
#include "cli/CliFormats.h"
#include "cli/ExitStatus.h"
#include "cli/windows/ComScope.h"
#include "text/TextCodec.h"

int ReadCadDrawing(const std::string& Application, bool Json, const std::string& OutputPath, std::ostream& Out,
                   std::ostream& Err) {
  const TCadApplication* Known = CadApplicationNamed(Application);
  const std::optional<std::u16string> ProgId = ProgIdOfApplication(Application);
  // A known application without automation gets its own message; past this point, a missing ProgId
  // means the name is unknown.
  if (Known && !ProgId) {
    Err << "qrcode-cli: --read-cad: " << Known->Name
        << " cannot be reached from another program (it has no automation): open the drawing in a CAD "
           "application that has, or save it as DXF and use --read\n";
    return ExitUsage;
  }
  if (!ProgId) {
    std::string Names;
    for (const TCadApplication& Each : CadApplications)
      if (!Each.ProgId.empty()) Names += (Names.empty() ? "" : ", ") + std::string(Each.Name);
    Err << "qrcode-cli: --read-cad: unknown CAD application '" << TerminalText(Application) << "': expected one of "
        << Names << "\n";
    return ExitUsage;
  }
  TOpenDrawing Drawing;
  try {
    // The application's objects are all released inside the scope.
    const TComScope Com(COINIT_APARTMENTTHREADED);
    // The temporaries of this chain end with the statement, before Com does.
    Drawing = ReadOpenDrawing(*GetCadApplication(*PlatformAutomationLookup(), *ProgId)->ActiveDocument());
  } catch (const EOleError& Error) {
    // A message of several lines stays several lines; each is made safe.
    const std::string Said = Explained(Error);
    // Views Said, which has to outlive the loop.
    const std::string_view Message = Said;
    Err << "qrcode-cli: --read-cad: ";
    for (std::size_t Start = 0;;) {
      const std::size_t End = Message.find('\n', Start);
      // For "a\nb" the first pass prints "a" and moves Start to 2; the second finds no line end,
      // and the count, cut to what is left, takes "b".
      Err << TerminalText(Message.substr(Start, End - Start)) << "\n";
      if (End == std::string_view::npos) break;
      Start = End + 1;
    }
    return ExitUsage;
  }
  return WriteDrawingRead(std::move(Drawing.Read), UTF16ToUTF8(Drawing.Name),
                          Json ? FormatPlacedReadInfo : FormatPlacedReadLine, OutputPath, Out, Err);
}
