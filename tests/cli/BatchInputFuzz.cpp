// libFuzzer target: the batch reader on any bytes. Every item is an entry
// or a problem with a line number in the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/BatchInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::istringstream In(std::string(reinterpret_cast<const char*>(Data), Size));
  TBatchReader Reader(In);
  std::int32_t Last = 0;
  while (const std::optional<TBatchItem> Item = Reader.Next()) {
    const std::int32_t Line = *Item ? (*Item)->Line : Item->Error().Line;
    if (Line < 1) std::abort();
    if (*Item && (*Item)->Version > 40) std::abort();
    Last = Line;
  }
  (void)Last;
  return 0;
}
