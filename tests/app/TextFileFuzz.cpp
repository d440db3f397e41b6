// libFuzzer target: the text file on any bytes. An unedited text is
// written back to the very bytes it was read from, line breaks aside.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  const TTextFileContent Read = DecodeText(Bytes);
  const std::string Again = EncodeText(Read.Text, Read.Encoding) + Read.Tail;
  // Read once more, the text is the same: nothing is lost or changed twice.
  const TTextFileContent Twice = DecodeText(Again);
  if (Twice.Text != Read.Text) std::abort();
  return 0;
}
