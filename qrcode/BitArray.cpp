#include "qrcode/BitArray.h"
#include <algorithm>
#include <array>

TBitArray::TBitArray() : FBits(1, 0), FWordCount(1) {}

TBitArray::TBitArray(int Size) : FBits(WordsFor(Size), 0), FWordCount(WordsFor(Size)), FSize(Size) {}

void TBitArray::Grow(std::size_t Words) {
  // Geometrically underneath, so that long runs of appends stay linear; the
  // word count in use is exactly what the growth rule asks for.
  FBits.resize(std::max(Words, FBits.size() * 2), 0);
}

void TBitArray::AppendBit(bool Bit) {
  EnsureCapacity(FSize + 1);
  if (Bit) SetBit(FSize);
  ++FSize;
}

namespace {

// Entry b: the eight bits of b in reverse order.
constexpr auto ReversedBytes = [] {
  std::array<std::uint8_t, 256> Table{};
  for (unsigned B = 0; B < 256; ++B)
    for (unsigned K = 0; K < 8; ++K)
      if (B & (1u << K)) Table[B] |= static_cast<std::uint8_t>(0x80u >> K);
  return Table;
}();

std::uint32_t Reverse32(std::uint32_t V) {
  return (std::uint32_t{ReversedBytes[V & 0xFF]} << 24) | (std::uint32_t{ReversedBytes[(V >> 8) & 0xFF]} << 16) |
         (std::uint32_t{ReversedBytes[(V >> 16) & 0xFF]} << 8) | ReversedBytes[V >> 24];
}

}  // namespace

void TBitArray::OrBits(std::uint32_t Bits, int NumBits) {
  // Bits holds the run with its first bit lowest; at most two words change.
  const std::size_t WordIndex = static_cast<std::size_t>(FSize) >> 5;
  const int Shift = FSize & 31;
  FBits[WordIndex] |= static_cast<std::int32_t>(Bits << Shift);
  if (Shift != 0 && Shift + NumBits > 32) FBits[WordIndex + 1] |= static_cast<std::int32_t>(Bits >> (32 - Shift));
  FSize += NumBits;
}

void TBitArray::AppendBits(std::int32_t Value, int NumBits) {
  if (NumBits <= 0 || NumBits > 32) return;
  EnsureCapacity(FSize + NumBits);
  // The most significant of the NumBits bits is appended first, so it must
  // land at the lowest position: reverse, then drop the unused low bits.
  OrBits(Reverse32(static_cast<std::uint32_t>(Value)) >> (32 - NumBits), NumBits);
}

void TBitArray::AppendBitArray(const TBitArray& NewBitArray) {
  const int N = NewBitArray.GetSize();
  if (N == 0) return;
  // Appending an array to itself reads the words it writes: take a copy.
  if (&NewBitArray == this) {
    const TBitArray Copy(*this);
    AppendBitArray(Copy);
    return;
  }
  EnsureCapacity(FSize + N);
  for (int Start = 0; Start < N; Start += 32) {
    const int Count = std::min(32, N - Start);
    std::uint32_t Word = static_cast<std::uint32_t>(NewBitArray.FBits[static_cast<std::size_t>(Start >> 5)]);
    if (Count < 32) Word &= (1u << Count) - 1;  // only bits inside the source's size
    OrBits(Word, Count);
  }
}

void TBitArray::ToBytes(int BitOffset, TByteArray& Source, int Offset, int NumBytes) const {
  for (int K = 0; K < NumBytes; ++K) {
    const int First = BitOffset + 8 * K;
    std::uint32_t Byte;
    if ((First & 31) <= 24) {
      // All eight bits in one word: take them at once, then put the first
      // (lowest) bit on top.
      Byte = Reverse32((static_cast<std::uint32_t>(FBits[static_cast<std::size_t>(First) >> 5]) >> (First & 31)) &
                       0xFFu) >>
             24;
    } else {
      Byte = 0;
      for (int J = 0; J < 8; ++J) Byte = (Byte << 1) | (Get(First + J) ? 1u : 0u);
    }
    Source[static_cast<std::size_t>(Offset + K)] = static_cast<std::uint8_t>(Byte);
  }
}

void TBitArray::XorOperation(const TBitArray& Other) {
  if (FWordCount != Other.FWordCount) return;
  for (std::size_t I = 0; I < FWordCount; ++I) FBits[I] ^= Other.FBits[I];
}
