#include "drawing/LineFile.h"

#include "platform/CreateFileAnew.h"
#include "platform/SystemReason.h"

#include <cerrno>
#include <cstdio>
#include <memory>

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

TLineBuffer::TLineBuffer(TWrite Write) : FWrite(std::move(Write)) { FText.reserve(ChunkSize + 4096); }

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

void WriteLineFile(const std::filesystem::path& Path, const TItemProducer& Produce) {
  const auto Failure = [&] {
    const std::error_code Error(errno ? errno : EIO, std::generic_category());
    const std::u8string Name = Path.u8string();
    return EFileWriteError(CannotWriteMessage(std::string(Name.begin(), Name.end()), Error));
  };
  std::unique_ptr<FILE, int (*)(FILE*)> File = CreateFileAnew(Path);
  if (!File) throw Failure();
  errno = 0;
  TLineBuffer Buffer([&](std::string_view Chunk) {
    if (std::fwrite(Chunk.data(), 1, Chunk.size(), File.get()) != Chunk.size()) throw Failure();
  });
  Produce(Buffer.Sink());
  Buffer.Finish();
  if (std::fflush(File.get()) != 0) throw Failure();
  if (std::fclose(File.release()) != 0) throw Failure();
}

void WriteLineFile(const std::filesystem::path& Path, const TLineList& Lines) {
  WriteLineFile(Path, [&](const TItemSink& Sink) {
    for (const std::string& Line : Lines) Sink(Line);
  });
}
