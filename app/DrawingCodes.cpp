/*
 * Turns the result of reading a drawing into the lines of a selection list. Each found symbol
 * gives one line, worded by whether it belongs to a multi-part message, and each problem gives one
 * after them. The text shown is cut to its first line and converted to UTF-8 last, so lengths
 * count UTF-16 units.
 */
#include "app/DrawingCodes.h"

#include "app/words/Catalogue.h"
#include "qrcode/ReadingText.h"
#include "qrcode/SymbolGeometry.h"
#include "text/TextCodec.h"

namespace {

constexpr std::size_t ShownCharacters = 40;
// The list's size is the window's: quiet zone included.
constexpr int QuietModules = 2 * StandardQuietZone;

// The first line of a text, shortened for a list, control characters shown
// as spaces.
std::string FirstLine(const std::u16string& Text) {
  // Without a break, find_first_of gives npos and substr takes the whole text; a text that starts
  // with a break gives an empty line.
  std::u16string Line = Text.substr(0, Text.find_first_of(u"\r\n"));
  for (char16_t& C : Line)
    if (C < 0x20 || C == 0x7F) C = u' ';
  if (Line.size() > ShownCharacters) {
    std::size_t Cut = ShownCharacters;
    // With a pair at indexes 39 and 40, Line[39] is its high half, so Cut drops to 39 and the
    // whole pair goes.
    if (Cut > 0 && Line[Cut - 1] >= 0xD800 && Line[Cut - 1] < 0xDC00) --Cut;  // not inside a pair
    Line = Line.substr(0, Cut) + u"…";
  }
  return UTF16ToUTF8(Line);
}

}  // namespace

std::vector<std::string> DrawingCodeLines(const TOpenDrawing& Drawing) {
  static const char* const Levels[4] = {"L", "M", "Q", "H"};
  std::vector<std::string> Lines;
  for (const TFoundSymbol& Symbol : Drawing.Read.Symbols) {
    const std::string Side = std::to_string(Symbol.Side + QuietModules);
    // Parts of a message held whole all show that message's first line, the same text the form
    // loads.
    const std::string Text = FirstLine(ReadingText(Symbol.Message ? *Symbol.Message : Symbol.Reading));
    // The mask keeps the index within the four entries of Levels.
    const std::string Version = std::to_string(Symbol.Reading.Version), Level = Levels[Symbol.Reading.Level & 3],
                      Placements = std::to_string(Symbol.Placements.size());
    if (Symbol.Parts > 0)
      Lines.push_back(Say(TWord::DrawingPartLine, {{"name", Symbol.BlockName},
                                                   {"version", Version},
                                                   {"level", Level},
                                                   {"side", Side},
                                                   {"placements", Placements},
                                                   {"part", std::to_string(Symbol.Part)},
                                                   {"parts", std::to_string(Symbol.Parts)},
                                                   {"text", Text}}));
    else
      Lines.push_back(Say(TWord::DrawingCodeLine, {{"name", Symbol.BlockName},
                                                   {"version", Version},
                                                   {"level", Level},
                                                   {"side", Side},
                                                   {"placements", Placements},
                                                   {"text", Text}}));
  }
  // The form finds a problem by subtracting Symbols.size() from the chosen index, so this order
  // must stay: after 3 symbols, index 4 is Problems[1].
  for (const std::string& Problem : Drawing.Read.Problems)
    Lines.push_back(Say(TWord::DrawingProblemLine, {{"problem", Problem}}));
  return Lines;
}
