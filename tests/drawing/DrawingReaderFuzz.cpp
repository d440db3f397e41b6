// libFuzzer target: the drawing reader on any bytes. It must never crash,
// hang or read out of bounds; whatever it finds is checked for sense.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "drawing/DrawingReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const TDrawingRead Read = ReadDrawing(std::string_view(reinterpret_cast<const char*>(Data), Size));
  for (const TFoundSymbol& Symbol : Read.Symbols) {
    const bool Sound = Symbol.Side >= 21 && Symbol.Side <= 177 && std::isfinite(Symbol.ModuleSize) &&
                       Symbol.ModuleSize > 0 && std::isfinite(Symbol.Rotation) && Symbol.Rotation >= 0 &&
                       Symbol.Rotation < 360;
    if (!Sound) std::abort();
  }
  return 0;
}
