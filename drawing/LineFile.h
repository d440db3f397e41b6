#pragma once
// Writing a line list as a file: every item followed by CR LF, the last
// included, no byte-order mark, bytes as the items hold them.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "drawing/ModuleSquare.h"
#include "dxf/MakeR12Dxf_V.h"

class EFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes.
std::string LineFileText(const TLineList& Lines);

// Gathers items as file text and hands it on in chunks of about 64 KB, so
// that a large file never has to be held whole.
class TLineBuffer {
 public:
  using TWrite = std::function<void(std::string_view Chunk)>;
  explicit TLineBuffer(TWrite Write);
  // Appends Item and CR LF.
  void Add(std::string_view Item);
  // Hands on what is left; call once at the end.
  void Finish();
  TItemSink Sink() {
    return [this](std::string_view Item) { Add(Item); };
  }

 private:
  TWrite FWrite;
  std::string FText;
};

// Something that hands the items of a file to a sink, in order.
using TItemProducer = std::function<void(const TItemSink& Sink)>;

// Writes the items Produce hands over as a new file that then takes the
// place of whatever is at Path (a link is replaced, never written through).
// A failure (a full disk, a file-size limit) leaves the old file whole and
// no partial file: EFileWriteError, its message "<path> に書き込めません" and
// the system's reason; errors of Produce pass, with nothing written.
void WriteLineFile(const std::filesystem::path& Path, const TItemProducer& Produce);
void WriteLineFile(const std::filesystem::path& Path, const TLineList& Lines);
