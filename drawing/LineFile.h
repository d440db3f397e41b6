#pragma once
// Writing a line list as a file: every item followed by CR LF, the last
// included, no byte-order mark, bytes as the items hold them.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dxf/MakeR12Dxf_V.h"
#include "dxf/TextSink.h"
#include "text/Words.h"

// A file that could not be written: where and why (CannotWrite), said in
// the user's language above.
class EFileWriteError : public ESaid {
 public:
  using ESaid::ESaid;
};

// The file's bytes.
std::string LineFileText(const TLineList& Lines);

// Gathers items as file text and hands it on in chunks of about 64 KB, so
// that a large file never has to be held whole.
class TLineBuffer {
 public:
  // Write takes the file's bytes as they are.
  explicit TLineBuffer(TTextSink Write);
  // Appends Item and CR LF.
  void Add(std::string_view Item);
  // Hands on what is left; call once at the end.
  void Finish();
  TTextSink Sink() {
    return [this](std::string_view Item) { Add(Item); };
  }

 private:
  TTextSink FWrite;
  std::string FText;
};

// Writes the items Produce hands to its sink as a new file that then takes the
// place of whatever is at Path (a link is replaced, never written through).
// A failure (a full disk, a file-size limit) leaves the old file whole and
// no partial file: EFileWriteError, its message "<path> に書き込めません" and
// the system's reason; errors of Produce pass, with nothing written.
void WriteLineFile(const std::filesystem::path& Path, const TTextProducer& Produce);
void WriteLineFile(const std::filesystem::path& Path, const TLineList& Lines);
