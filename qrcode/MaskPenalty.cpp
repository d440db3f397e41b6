#include "qrcode/MaskPenalty.h"

#include <algorithm>
#include <cstring>

#include "qrcode/BitLine.h"
#include "qrcode/MaskPatterns.h"
#include "qrcode/MaskPenaltyCells.h"
#include "qrcode/MatrixUtil.h"

namespace {

// A matrix as bit lines in both directions; cells other than 1 are light.
template <int Words>
struct TBitGrid {
  using TLine = TBitLineOf<Words>;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  TLine Rows[MaxMatrixSide];
  TLine Columns[MaxMatrixSide];

  void Assign(std::int32_t X, std::int32_t Y, bool Dark) {
    if (Rows[Y].Get(X) != Dark) {
      Rows[Y].Flip(X);
      Columns[X].Flip(Y);
    }
  }
};

// Transposes a 64 x 64 block of bits: bit j of word i trades places with
// bit i of word j.
void Transpose64(std::uint64_t (&A)[64]) {
  std::uint64_t M = 0x00000000FFFFFFFFull;
  for (int J = 32; J != 0; J >>= 1, M ^= M << J) {
    for (int K = 0; K < 64; K = ((K | J) + 1) & ~J) {
      const std::uint64_t T = ((A[K] >> J) ^ A[K | J]) & M;
      A[K] ^= T << J;
      A[K | J] ^= T;
    }
  }
}

// Eight cells as eight bits, cell 0 lowest: set where the byte equals Value.
std::uint64_t PackEqual(std::uint64_t Bytes, std::uint8_t Value) {
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t Diff = Bytes ^ (Value * 0x0101010101010101ull);
  // 0x80 exactly in the bytes of Diff that are zero, without carries between bytes.
  const std::uint64_t Zero = ~(((Diff & Low7) + Low7) | Diff | Low7);
  return ((Zero >> 7) * 0x0102040810204080ull) >> 56;
}

// Entry b: the eight bits of b as eight cells of 0 or 1, bit 0 first.
constexpr std::array<std::uint64_t, 256> SpreadBits = [] {
  std::array<std::uint64_t, 256> Table{};
  for (std::uint64_t B = 0; B < 256; ++B)
    for (int K = 0; K < 8; ++K) Table[B] |= ((B >> K) & 1u) << (8 * K);
  return Table;
}();

// The lines of the cells equal to Value: rows eight cells at a time, then
// columns by transposing 64 x 64 blocks.
template <int Words>
void GridOf(const TByteMatrix& Matrix, std::uint8_t Value, TBitGrid<Words>& Grid) {
  Grid.Width = Matrix.Width();
  Grid.Height = Matrix.Height();
  const auto Inside = TBitLineOf<Words>::Ones(Grid.Width);
  for (std::int32_t Y = 0; Y < Grid.Height; ++Y) {
    const std::uint8_t* Row = Matrix.Row(Y);
    auto& Line = Grid.Rows[Y];
    Line = {};
    for (std::int32_t X = 0; X < Grid.Width; X += 8) {
      std::uint64_t Chunk = 0;
      if (X + 8 <= Grid.Width)
        std::memcpy(&Chunk, Row + X, 8);  // a fixed size: one load
      else
        for (std::int32_t K = 0; X + K < Grid.Width; ++K) Chunk |= std::uint64_t{Row[X + K]} << (8 * K);
      Line.W[X >> 6] |= PackEqual(Chunk, Value) << (X & 63);
    }
    Line = Line & Inside;
  }
  for (int RowBlock = 0; RowBlock < Words; ++RowBlock) {
    for (int ColumnBlock = 0; ColumnBlock < Words; ++ColumnBlock) {
      std::uint64_t Block[64];
      for (int K = 0; K < 64; ++K) {
        const int Y = 64 * RowBlock + K;
        Block[K] = Y < Grid.Height ? Grid.Rows[Y].W[ColumnBlock] : 0;
      }
      Transpose64(Block);
      for (int K = 0; K < 64; ++K) {
        const int X = 64 * ColumnBlock + K;
        if (X < Grid.Width) Grid.Columns[X].W[RowBlock] = Block[K];
      }
    }
  }
}

// Rule 1 over Count lines of Cells cells. A run of k >= 5 holds k - 4
// windows of five equal cells and scores (k - 4) + 2.
template <int Words, bool Hw = false>
std::int32_t RunsOf(const TBitLineOf<Words>* Lines, std::int32_t Count, std::int32_t Cells) {
  if (Cells < 5) return 0;
  const auto Pairs = TBitLineOf<Words>::Ones(Cells - 1);
  std::int32_t Penalty = 0;
  for (std::int32_t I = 0; I < Count; ++I) {
    const auto& L = Lines[I];
    const auto Equal = ~(L ^ L.Down(1)) & Pairs;  // cell i equals cell i + 1
    const auto Windows = Equal & Equal.Down(1) & Equal.Down(2) & Equal.Down(3);
    const auto Starts = Windows & ~Windows.Up(1);
    Penalty += Windows.template Count<Hw>() + 2 * Starts.template Count<Hw>();
  }
  return Penalty;
}

template <int Words, bool Hw = false>
std::int32_t BlocksOf(const TBitGrid<Words>& Grid) {
  if (Grid.Width < 2) return 0;
  const auto Pairs = TBitLineOf<Words>::Ones(Grid.Width - 1);
  std::int32_t Blocks = 0;
  for (std::int32_t Y = 0; Y + 1 < Grid.Height; ++Y) {
    const auto& Top = Grid.Rows[Y];
    const auto& Bottom = Grid.Rows[Y + 1];
    Blocks += (~(Top ^ Top.Down(1)) & ~(Bottom ^ Bottom.Down(1)) & ~(Top ^ Bottom) & Pairs).template Count<Hw>();
  }
  return 3 * Blocks;
}

// Rule 3 over Count lines: 1011101 starting at x, with cells x+7..x+10 or
// x-1..x-4 light and inside the line.
template <int Words, bool Hw = false>
std::int32_t FinderLikeOf(const TBitLineOf<Words>* Lines, std::int32_t Count, std::int32_t Cells) {
  if (Cells < 7) return 0;
  const auto Inside = TBitLineOf<Words>::Ones(Cells);
  const auto Starts = TBitLineOf<Words>::Ones(Cells - 6);
  std::int32_t Occurrences = 0;
  for (std::int32_t I = 0; I < Count; ++I) {
    const auto& L = Lines[I];
    const auto Pattern = L & ~L.Down(1) & L.Down(2) & L.Down(3) & L.Down(4) & ~L.Down(5) & L.Down(6) & Starts;
    if (!Pattern.Any()) continue;
    const auto Light = ~L & Inside;
    const auto After = Light.Down(7) & Light.Down(8) & Light.Down(9) & Light.Down(10);
    const auto Before = Light.Up(1) & Light.Up(2) & Light.Up(3) & Light.Up(4);
    Occurrences += (Pattern & (After | Before)).template Count<Hw>();
  }
  return 40 * Occurrences;
}

template <int Words, bool Hw = false>
std::int32_t BalanceOf(const TBitGrid<Words>& Grid) {
  std::int64_t Dark = 0;
  for (std::int32_t Y = 0; Y < Grid.Height; ++Y) Dark += Grid.Rows[Y].template Count<Hw>();
  const std::int64_t Total = static_cast<std::int64_t>(Grid.Width) * Grid.Height;
  if (Total == 0) return 0;
  const std::int64_t Deviation = 2 * Dark - Total;
  return static_cast<std::int32_t>(10 * (10 * (Deviation < 0 ? -Deviation : Deviation) / Total));
}

// Rules 1 and 3 together, sharing the shifted copies of each line.
template <int Words, bool Hw = false>
std::int32_t LineRulesOf(const TBitLineOf<Words>* Lines, std::int32_t Count, std::int32_t Cells) {
  if (Cells < 7) return RunsOf<Words, Hw>(Lines, Count, Cells);
  using TLine = TBitLineOf<Words>;
  const TLine Pairs = TLine::Ones(Cells - 1);
  const TLine Inside = TLine::Ones(Cells);
  const TLine Starts = TLine::Ones(Cells - 6);
  std::int32_t Runs = 0;
  std::int32_t Occurrences = 0;
  for (std::int32_t I = 0; I < Count; ++I) {
    const TLine& L = Lines[I];
    const TLine D1 = L.Down(1), D2 = L.Down(2), D3 = L.Down(3), D4 = L.Down(4);
    const TLine Equal = ~(L ^ D1) & Pairs;
    const TLine Windows = Equal & Equal.Down(1) & Equal.Down(2) & Equal.Down(3);
    Runs += Windows.template Count<Hw>() + 2 * (Windows & ~Windows.Up(1)).template Count<Hw>();
    const TLine Pattern = L & ~D1 & D2 & D3 & D4 & ~L.Down(5) & L.Down(6) & Starts;
    if (!Pattern.Any()) continue;
    const TLine Light = ~L & Inside;
    const TLine After = Light.Down(7) & Light.Down(8) & Light.Down(9) & Light.Down(10);
    const TLine Before = Light.Up(1) & Light.Up(2) & Light.Up(3) & Light.Up(4);
    Occurrences += (Pattern & (After | Before)).template Count<Hw>();
  }
  return Runs + 40 * Occurrences;
}

template <int Words, bool Hw = false>
std::int32_t PenaltyOf(const TBitGrid<Words>& Grid) {
  return LineRulesOf<Words, Hw>(Grid.Rows, Grid.Height, Grid.Width) +
         LineRulesOf<Words, Hw>(Grid.Columns, Grid.Width, Grid.Height) + BlocksOf<Words, Hw>(Grid) +
         BalanceOf<Words, Hw>(Grid);
}

// Runs Rule on the matrix as a grid of the fewest words that hold it.
template <typename TRule>
std::int32_t OnGrid(const TByteMatrix& Matrix, TRule Rule) {
  const std::int32_t Longest = std::max(Matrix.Width(), Matrix.Height());
  if (Longest <= 64) {
    TBitGrid<1> Grid;
    GridOf(Matrix, CellDark, Grid);
    return Rule(Grid);
  }
  if (Longest <= 128) {
    TBitGrid<2> Grid;
    GridOf(Matrix, CellDark, Grid);
    return Rule(Grid);
  }
  TBitGrid<3> Grid;
  GridOf(Matrix, CellDark, Grid);
  return Rule(Grid);
}

// The eight builds differ only in the masked data cells and in the format
// information, so the symbol is laid out once without a mask and each mask
// is applied to whole lines of bits.
template <int Words, bool Hw>
std::array<std::int32_t, 8> PenaltiesOf(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel,
                                        std::int32_t Version, TByteMatrix& Matrix) {
  using TLine = TBitLineOf<Words>;
  struct {
    TBitGrid<Words> Dark, Data, Masked;
  } Grids;
  TMatrixUtil Builder;
  Builder.PlaceFixedPatterns(ECLevel, Version, 0, Matrix);
  GridOf(Matrix, EmptyByte, Grids.Data);
  Builder.PlaceDataBits(Bits, -1, Matrix);
  GridOf(Matrix, CellDark, Grids.Dark);
  TBitGrid<Words>& Masked = Grids.Masked;
  Masked.Width = Grids.Dark.Width;
  Masked.Height = Grids.Dark.Height;
  const std::int32_t N = Masked.Width;

  // The masked lines of one mask, format information included.
  const auto Apply = [&](std::int32_t Mask) {
    const TBitLine* Rows = MaskRows(Mask);
    const TBitLine* Columns = MaskColumns(Mask);
    for (std::int32_t I = 0, P = 0; I < Masked.Height; ++I, P = P + 1 == MaskPeriod ? 0 : P + 1)
      Masked.Rows[I] = Grids.Dark.Rows[I] ^ (Grids.Data.Rows[I] & TLine::Prefix(Rows[P]));
    for (std::int32_t I = 0, P = 0; I < Masked.Width; ++I, P = P + 1 == MaskPeriod ? 0 : P + 1)
      Masked.Columns[I] = Grids.Dark.Columns[I] ^ (Grids.Data.Columns[I] & TLine::Prefix(Columns[P]));
    const std::int32_t Word = TMatrixUtil::FormatWord(ECLevel, Mask);
    for (std::int32_t I = 0; I < 15; ++I) {
      const bool Bit = (Word >> I) & 1;
      Masked.Assign(FormatInfoCoordinates[I][0], FormatInfoCoordinates[I][1], Bit);
      if (I < 8)
        Masked.Assign(N - 1 - I, 8, Bit);
      else
        Masked.Assign(8, N - 15 + I, Bit);
    }
  };

  std::array<std::int32_t, 8> Penalties{};
  for (std::int32_t Mask = 0; Mask < 8; ++Mask) {
    Apply(Mask);
    Penalties[static_cast<std::size_t>(Mask)] = PenaltyOf<Words, Hw>(Masked);
  }

  // Leave the build of the chosen mask in the work area.
  Apply(static_cast<std::int32_t>(std::min_element(Penalties.begin(), Penalties.end()) - Penalties.begin()));
  for (std::int32_t Y = 0; Y < Masked.Height; ++Y) {
    std::uint8_t* Row = Matrix.Row(Y);
    for (std::int32_t X = 0; X < Masked.Width; X += 8) {
      const std::uint64_t Cells = SpreadBits[(Masked.Rows[Y].W[X >> 6] >> (X & 63)) & 0xFF];
      if (X + 8 <= Masked.Width)
        std::memcpy(Row + X, &Cells, 8);  // a fixed size: one store
      else
        for (std::int32_t K = 0; X + K < Masked.Width; ++K) Row[X + K] = static_cast<std::uint8_t>(Cells >> (8 * K));
    }
  }
  return Penalties;
}

// The same work compiled for CPUs with a popcount instruction: everything
// it calls is inlined into it, so every bit count becomes one instruction.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
template <int Words>
__attribute__((target("popcnt"), flatten)) std::array<std::int32_t, 8> PenaltiesWithPopcount(
    const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version, TByteMatrix& Matrix) {
  return PenaltiesOf<Words, true>(Bits, ECLevel, Version, Matrix);
}
bool HasPopcount() {
  static const bool Has = __builtin_cpu_supports("popcnt");
  return Has;
}
#else
template <int Words>
std::array<std::int32_t, 8> PenaltiesWithPopcount(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel,
                                                  std::int32_t Version, TByteMatrix& Matrix) {
  return PenaltiesOf<Words, false>(Bits, ECLevel, Version, Matrix);
}
bool HasPopcount() { return false; }
#endif

template <int Words>
std::array<std::int32_t, 8> Penalties(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                                      TByteMatrix& Matrix) {
  if (HasPopcount()) return PenaltiesWithPopcount<Words>(Bits, ECLevel, Version, Matrix);
  return PenaltiesOf<Words, false>(Bits, ECLevel, Version, Matrix);
}

}  // namespace

// Each rule runs word-wise on matrices of 0 and 1 (every finished symbol)
// and cell by cell on anything else.

std::int32_t LineRunPenalty(const TByteMatrix& Matrix, bool Horizontal) {
  if (!HoldsOnlyLightAndDark(Matrix)) return CellLineRunPenalty(Matrix, Horizontal);
  return OnGrid(Matrix, [&](const auto& Grid) {
    return Horizontal ? RunsOf(Grid.Rows, Grid.Height, Grid.Width) : RunsOf(Grid.Columns, Grid.Width, Grid.Height);
  });
}

std::int32_t RunPenalty(const TByteMatrix& Matrix) {
  return LineRunPenalty(Matrix, true) + LineRunPenalty(Matrix, false);
}

std::int32_t BlockPenalty(const TByteMatrix& Matrix) {
  if (!HoldsOnlyLightAndDark(Matrix)) return CellBlockPenalty(Matrix);
  return OnGrid(Matrix, [](const auto& Grid) { return BlocksOf(Grid); });
}

std::int32_t FinderLikePenalty(const TByteMatrix& Matrix) {
  if (!HoldsOnlyLightAndDark(Matrix)) return CellFinderLikePenalty(Matrix);
  return OnGrid(Matrix, [](const auto& Grid) {
    return FinderLikeOf(Grid.Rows, Grid.Height, Grid.Width) + FinderLikeOf(Grid.Columns, Grid.Width, Grid.Height);
  });
}

std::int32_t BalancePenalty(const TByteMatrix& Matrix) {
  if (!HoldsOnlyLightAndDark(Matrix)) return CellBalancePenalty(Matrix);
  return OnGrid(Matrix, [](const auto& Grid) { return BalanceOf(Grid); });
}

std::int32_t MaskPenalty(const TByteMatrix& Matrix) {
  if (!HoldsOnlyLightAndDark(Matrix))
    return RunPenalty(Matrix) + BlockPenalty(Matrix) + FinderLikePenalty(Matrix) + BalancePenalty(Matrix);
  return OnGrid(Matrix, [](const auto& Grid) { return PenaltyOf(Grid); });
}

std::array<std::int32_t, 8> MaskPenalties(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel,
                                          std::int32_t Version, TByteMatrix& Matrix) {
  const std::int32_t Side = Matrix.Width();
  if (Side <= 64) return Penalties<1>(Bits, ECLevel, Version, Matrix);
  if (Side <= 128) return Penalties<2>(Bits, ECLevel, Version, Matrix);
  return Penalties<3>(Bits, ECLevel, Version, Matrix);
}

std::int32_t SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                               TByteMatrix& Matrix) {
  const std::array<std::int32_t, 8> Penalties = MaskPenalties(Bits, ECLevel, Version, Matrix);
  // The first of equal minimums: the lowest mask number wins a tie.
  return static_cast<std::int32_t>(std::min_element(Penalties.begin(), Penalties.end()) - Penalties.begin());
}
