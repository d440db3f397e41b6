#pragma once
// One row or column of a symbol as bits: bit i is cell i (1 dark), up to
// 64 * Words cells; bits at or beyond the line's length are always 0. The
// penalty rules and the mask choice work on whole words of such lines;
// small symbols use fewer words.

#include <cstddef>
#include <cstdint>

template <int Words>
struct TBitLineOf {
  static constexpr int MaxCells = 64 * Words;
  // Left uninitialised by default: grids of lines are filled whole before
  // use, and zeroing them first would cost as much as the work. Write `{}`
  // for an empty line.
  std::uint64_t W[static_cast<std::size_t>(Words)];

  bool Get(int I) const { return (W[I >> 6] >> (I & 63)) & 1u; }
  void Set(int I) { W[I >> 6] |= std::uint64_t{1} << (I & 63); }
  void Flip(int I) { W[I >> 6] ^= std::uint64_t{1} << (I & 63); }

  // Bits 0..N-1 set (N in 0..MaxCells).
  static TBitLineOf Ones(int N) {
    TBitLineOf L{};
    for (int K = 0; K < Words; ++K) {
      const int Bits = N - 64 * K;
      L.W[K] = Bits >= 64 ? ~std::uint64_t{0} : (Bits <= 0 ? 0 : (std::uint64_t{1} << Bits) - 1);
    }
    return L;
  }
  // The first Words words of a longer line.
  template <int More>
  static TBitLineOf Prefix(const TBitLineOf<More>& Source) {
    static_assert(More >= Words);
    TBitLineOf L;
    for (int K = 0; K < Words; ++K) L.W[K] = Source.W[K];
    return L;
  }
  // Bit i of the result is bit i + S of this line (S in 1..63).
  TBitLineOf Down(int S) const {
    TBitLineOf R;
    for (int K = 0; K < Words; ++K) R.W[K] = (W[K] >> S) | (K + 1 < Words ? W[K + 1] << (64 - S) : 0);
    return R;
  }
  // Bit i of the result is bit i - S of this line (S in 1..63).
  TBitLineOf Up(int S) const {
    TBitLineOf R;
    for (int K = 0; K < Words; ++K) R.W[K] = (W[K] << S) | (K > 0 ? W[K - 1] >> (64 - S) : 0);
    return R;
  }
  bool Any() const {
    std::uint64_t Or = 0;
    for (int K = 0; K < Words; ++K) Or |= W[K];
    return Or != 0;
  }
  // Hardware: the caller runs where the CPU has a popcount instruction.
  template <bool Hardware = false>
  int Count() const {
    int C = 0;
    for (int K = 0; K < Words; ++K) C += Hardware ? HardwarePopCount(W[K]) : PopCount(W[K]);
    return C;
  }

  static int HardwarePopCount(std::uint64_t X) {
#if defined(__GNUC__)
    return __builtin_popcountll(X);
#else
    return PopCount(X);
#endif
  }

  // Bit count without relying on a popcount instruction the target may lack.
  static int PopCount(std::uint64_t X) {
    X = X - ((X >> 1) & 0x5555555555555555ull);
    X = (X & 0x3333333333333333ull) + ((X >> 2) & 0x3333333333333333ull);
    X = (X + (X >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((X * 0x0101010101010101ull) >> 56);
  }

  friend TBitLineOf operator&(const TBitLineOf& A, const TBitLineOf& B) {
    TBitLineOf R;
    for (int K = 0; K < Words; ++K) R.W[K] = A.W[K] & B.W[K];
    return R;
  }
  friend TBitLineOf operator|(const TBitLineOf& A, const TBitLineOf& B) {
    TBitLineOf R;
    for (int K = 0; K < Words; ++K) R.W[K] = A.W[K] | B.W[K];
    return R;
  }
  friend TBitLineOf operator^(const TBitLineOf& A, const TBitLineOf& B) {
    TBitLineOf R;
    for (int K = 0; K < Words; ++K) R.W[K] = A.W[K] ^ B.W[K];
    return R;
  }
  TBitLineOf operator~() const {
    TBitLineOf R;
    for (int K = 0; K < Words; ++K) R.W[K] = ~W[K];
    return R;
  }
};

// Wide enough for the largest symbol (177 cells).
using TBitLine = TBitLineOf<3>;
