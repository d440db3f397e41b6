#pragma once
// Growable bit sequence. Bit 0 is the first bit appended; it lives in word 0
// at the least significant position. Byte views put the lowest-numbered bit
// into the most significant position of each byte.

#include <cstdint>
#include <vector>

#include "qrcode/QRTypes.h"

class TBitArray {
 public:
  // Empty sequence with room for 32 bits (one word).
  TBitArray();
  // Size zero bits; ceil(Size / 32) words, so Size 0 holds no words at all.
  explicit TBitArray(int Size);

  int GetSize() const { return FSize; }
  // Size rounded up to whole bytes.
  int GetSizeInBytes() const { return (FSize + 7) / 8; }
  // No bounds check: the caller keeps 0 <= I < 32 * word count.
  bool Get(int I) const {
    return (static_cast<std::uint32_t>(FBits[static_cast<std::size_t>(I) >> 5]) >> (I & 31)) & 1u;
  }
  // Sets bit Index to 1; never clears and never changes the size. No bounds check.
  void SetBit(int Index) {
    FBits[static_cast<std::size_t>(Index) >> 5] |= static_cast<std::int32_t>(1u << (Index & 31));
  }
  void AppendBit(bool Bit);
  // Appends the NumBits low-order bits of Value, most significant first.
  // NumBits outside 0..32 appends nothing (callers rely on this being silent).
  void AppendBits(std::int32_t Value, int NumBits);
  // Appends every bit of NewBitArray; appending an array to itself doubles it.
  void AppendBitArray(const TBitArray& NewBitArray);
  // Writes NumBytes bytes into Source[Offset ...], byte k built from bits
  // BitOffset + 8k ... BitOffset + 8k + 7, first bit most significant.
  // Source must already be long enough; NumBytes <= 0 writes nothing.
  void ToBytes(int BitOffset, TByteArray& Source, int Offset, int NumBytes) const;
  // Word-wise exclusive or with Other when both hold the same number of
  // words; otherwise a silent no-op. The size is unchanged.
  void XorOperation(const TBitArray& Other);

  // Makes room underneath for NumBits bits so later appends need not
  // reallocate; the size and the word count (the capacity) do not change.
  void Reserve(int NumBits) {
    const std::size_t Words = WordsFor(NumBits);
    if (Words > FBits.size()) FBits.resize(Words, 0);
  }

  // Number of storage words (capacity / 32).
  int WordCount() const { return static_cast<int>(FWordCount); }
  std::int32_t Word(int Index) const { return FBits[static_cast<std::size_t>(Index)]; }
  // The storage words, bit i in word i / 32 at position i % 32.
  const std::int32_t* Words() const { return FBits.data(); }

 private:
  // Lengthens the storage to ceil(NumBits / 32) words when needed, never shrinks.
  void EnsureCapacity(int NumBits) {
    const std::size_t Words = WordsFor(NumBits);
    if (Words <= FWordCount) return;
    if (Words > FBits.size()) Grow(Words);
    FWordCount = Words;
  }
  // Makes the storage hold at least Words words, zero beyond the used ones.
  void Grow(std::size_t Words);
  static std::size_t WordsFor(int NumBits) {
    return static_cast<std::size_t>((static_cast<std::int64_t>(NumBits) + 31) / 32);
  }
  // Ors NumBits (1..32) bits, first bit lowest, in at FSize and advances.
  void OrBits(std::uint32_t Bits, int NumBits);

  // The storage may hold more zero words than the FWordCount in use, so that
  // growing word by word does not reallocate; the capacity is FWordCount words.
  std::vector<std::int32_t> FBits;
  std::size_t FWordCount = 0;
  int FSize = 0;
};
