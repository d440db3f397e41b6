#include "drawing/LineFile.h"

#include <system_error>

#include "platform/ReplaceFile.h"
#include "platform/SystemReason.h"

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

}  // namespace

std::string LineFileText(const TLineList& Lines) {
  std::size_t Size = 0;
  for (const std::string& Line : Lines) Size += Line.size() + 2;
  std::string Text;
  Text.reserve(Size);
  for (const std::string& Line : Lines) {
    Text += Line;
    Text += "\r\n";
  }
  return Text;
}

TLineBuffer::TLineBuffer(TTextSink Write) : FWrite(std::move(Write)) { FText.reserve(ChunkSize + 4096); }

void TLineBuffer::Add(std::string_view Item) {
  FText += Item;
  FText += "\r\n";
  if (FText.size() >= ChunkSize) {
    FWrite(FText);
    FText.clear();
  }
}

void TLineBuffer::Finish() {
  if (!FText.empty()) FWrite(FText);
  FText.clear();
}

void WriteLineFile(const std::filesystem::path& Path, const TTextProducer& Produce) {
  // The whole text first (a block file is at most a few megabytes): the
  // file it replaces stays whole until the new one is complete on disk.
  std::string Text;
  Produce([&](std::string_view Item) {
    Text += Item;
    Text += "\r\n";
  });
  try {
    // Never into a file another program holds (a CAD application reading
    // the last script): that one stays, and the user is told.
    ReplaceFile(Path, Text, false);
  } catch (const std::system_error& Error) {
    const std::u8string Name = Path.u8string();
    throw EFileWriteError(FailedWrite(std::string(Name.begin(), Name.end()), Error.code()));
  }
}

void WriteLineFile(const std::filesystem::path& Path, const TLineList& Lines) {
  WriteLineFile(Path, [&](const TTextSink& Sink) {
    for (const std::string& Line : Lines) Sink(Line);
  });
}
