#include "drawing/LineReader.h"

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

}  // namespace

TLineReader::TLineReader(std::istream& In, std::size_t MaxLength) : FIn(In), FMaxLength(MaxLength) {}

bool TLineReader::Fill() {
  FBuffer.resize(ChunkSize);
  FIn.read(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
  FBuffer.resize(static_cast<std::size_t>(FIn.gcount()));
  FAt = 0;
  if (FFirst && !FBuffer.empty()) {
    FFirst = false;
    // A leading mark, also when the first chunk holds only part of it
    // (a chunk is never that short unless the file is).
    if (FBuffer.starts_with("\xEF\xBB\xBF")) FAt = 3;
  }
  return !FBuffer.empty();
}

bool TLineReader::Next(std::string_view& Line) {
  FLine.clear();
  FCut = false;
  bool Any = false;
  for (;;) {
    if (FAt >= FBuffer.size() && !Fill()) {
      if (!Any) return false;
      break;
    }
    if (FAfterCR) {
      FAfterCR = false;
      if (FBuffer[FAt] == '\n') {
        ++FAt;
        continue;
      }
    }
    Any = true;
    // Up to the next line end in this chunk.
    std::size_t End = FAt;
    while (End < FBuffer.size() && FBuffer[End] != '\n' && FBuffer[End] != '\r') ++End;
    // A line wholly inside the chunk is handed out where it lies.
    if (FLine.empty() && End < FBuffer.size() && End - FAt <= FMaxLength) {
      Line = std::string_view(FBuffer).substr(FAt, End - FAt);
      FAfterCR = FBuffer[End] == '\r';
      FAt = End + 1;
      ++FNumber;
      return true;
    }
    const std::size_t Room = FMaxLength > FLine.size() ? FMaxLength - FLine.size() : 0;
    const std::size_t Taken = std::min(Room, End - FAt);
    FLine.append(FBuffer, FAt, Taken);
    if (Taken < End - FAt) FCut = true;
    if (End < FBuffer.size()) {
      FAfterCR = FBuffer[End] == '\r';
      FAt = End + 1;
      break;
    }
    FAt = End;
  }
  ++FNumber;
  Line = FLine;
  return true;
}
