#include "qrcode/BitArray.h"
#include <algorithm>

TBitArray::TBitArray() : FBits(1, 0) {}

TBitArray::TBitArray(int Size) : FBits(static_cast<std::size_t>((Size + 31) / 32), 0), FSize(Size) {}

void TBitArray::EnsureCapacity(int NumBits) {
  const std::size_t Words = static_cast<std::size_t>((static_cast<std::int64_t>(NumBits) + 31) / 32);
  if (Words > FBits.size()) {
    // Grow geometrically underneath so that long runs of appends stay linear;
    // the visible word count is exactly what the growth rule asks for.
    if (FBits.capacity() < Words) FBits.reserve(std::max(Words, FBits.capacity() * 2));
    FBits.resize(Words, 0);
  }
}

void TBitArray::AppendBit(bool Bit) {
  EnsureCapacity(FSize + 1);
  if (Bit) SetBit(FSize);
  ++FSize;
}

void TBitArray::AppendBits(std::int32_t Value, int NumBits) {
  if (NumBits < 0 || NumBits > 32) return;
  if (NumBits == 0) return;
  EnsureCapacity(FSize + NumBits);
  // Keep the low NumBits bits, then copy them in at most two word writes
  // with the first appended bit at the lowest position.
  const std::uint32_t V = static_cast<std::uint32_t>(Value);
  std::uint32_t Reversed = 0;
  for (int K = 0; K < NumBits; ++K) Reversed |= ((V >> (NumBits - 1 - K)) & 1u) << K;
  const int WordIndex = FSize >> 5;
  const int Shift = FSize & 31;
  FBits[static_cast<std::size_t>(WordIndex)] |= static_cast<std::int32_t>(Reversed << Shift);
  if (Shift != 0 && Shift + NumBits > 32)
    FBits[static_cast<std::size_t>(WordIndex) + 1] |= static_cast<std::int32_t>(Reversed >> (32 - Shift));
  FSize += NumBits;
}

void TBitArray::AppendBitArray(const TBitArray& NewBitArray) {
  const int N = NewBitArray.GetSize();
  EnsureCapacity(FSize + N);
  // Reading through the source by index keeps self-append correct: the
  // bits read are never the ones being written.
  for (int I = 0; I < N; ++I) {
    if (NewBitArray.Get(I)) SetBit(FSize);
    ++FSize;
  }
}

void TBitArray::ToBytes(int BitOffset, TByteArray& Source, int Offset, int NumBytes) const {
  for (int K = 0; K < NumBytes; ++K) {
    int Byte = 0;
    for (int J = 0; J < 8; ++J) Byte = (Byte << 1) | (Get(BitOffset + 8 * K + J) ? 1 : 0);
    Source[static_cast<std::size_t>(Offset + K)] = static_cast<std::uint8_t>(Byte);
  }
}

void TBitArray::XorOperation(const TBitArray& Other) {
  if (FBits.size() != Other.FBits.size()) return;
  for (std::size_t I = 0; I < FBits.size(); ++I) FBits[I] ^= Other.FBits[I];
}
