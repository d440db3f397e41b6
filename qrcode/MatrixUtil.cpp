/*
 * Builds a symbol in layers on one matrix, using the empty cell value to mark what is still free.
 * Function patterns go in first, then format and version information, and the data walk fills
 * whatever cells are left, so the order of the steps decides which cells carry data. The format
 * and version words are a value followed by its BCH remainder. Layout conflicts and bit counts
 * that do not fit are recorded in one error flag that the code here only ever sets, while building
 * carries on.
 */
#include "qrcode/MatrixUtil.h"

#include <array>

#include "qrcode/MaskCondition.h"
#include "qrcode/MaskPatterns.h"
#include "qrcode/SymbolGeometry.h"

namespace {

// ISO/IEC 18004, figure 10: finder pattern.
const char* const FinderPattern[7] = {"1111111", "1000001", "1011101", "1011101", "1011101", "1000001", "1111111"};
// ISO/IEC 18004, figure 11: alignment pattern.
const char* const AlignmentPattern[5] = {"11111", "10001", "10101", "10001", "11111"};
const char* const HorizontalSeparator[1] = {"00000000"};
// Seven cells, not eight, because the corner cell already belongs to the horizontal separator; one
// more would overlap it and raise the error flag.
const char* const VerticalSeparator[7] = {"0", "0", "0", "0", "0", "0", "0"};

bool CellIsEmpty(const TByteMatrix& Matrix, std::int32_t X, std::int32_t Y) { return Matrix.Get(X, Y) == CellEmpty; }

}  // namespace

// ISO/IEC 18004, figure 25: positions of format information bits 0..14,
// first copy, as (x, y).
const std::int32_t FormatInfoCoordinates[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                                   {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};

std::int32_t TMatrixUtil::BitLength(std::uint32_t Value) {
  std::int32_t Length = 0;
  while (Value != 0) {
    ++Length;
    Value >>= 1;
  }
  return Length;
}

// Long division without carries: Value is shifted to make room for the remainder, then Poly is
// aligned under its top bit and XORed until fewer than L bits remain. For Value 1 and Poly 111
// binary, 100 XOR 111 leaves 011, so the result is 3. Poly must not be 0, as the shift by L - 1
// would be negative.
std::int32_t TMatrixUtil::BchRemainder(std::uint32_t Value, std::uint32_t Poly) {
  const std::int32_t L = BitLength(Poly);
  Value <<= (L - 1);
  while (BitLength(Value) >= L) Value ^= Poly << (BitLength(Value) - L);
  return static_cast<std::int32_t>(Value);
}

bool TMatrixUtil::MaskCondition(std::int32_t MaskPattern, std::int32_t X, std::int32_t Y) {
  // The row goes first in MaskInverts, the reverse of the order used here.
  return MaskInverts(MaskPattern, Y, X);
}

std::int32_t TMatrixUtil::FormatWord(const TErrorCorrectionLevel& ECLevel, std::int32_t MaskPattern) {
  if (MaskPattern < 0 || MaskPattern > 7) return 0;
  // All 32 words, computed once: the mask choice asks for eight per symbol.
  static const auto Words = [] {
    std::array<std::int32_t, 32> Table{};
    for (std::uint32_t V = 0; V < 32; ++V)
      Table[V] = static_cast<std::int32_t>(((V << 10) | static_cast<std::uint32_t>(BchRemainder(V, FormatGenerator))) ^
                                           FormatMask);
    return Table;
  }();
  // The index is the same five-bit value that ComposeFormatInfo encodes: level bits 2 with mask 5
  // give 2 * 8 + 5 = 21.
  return Words[static_cast<std::size_t>(((ECLevel.Bits() & 3) << 3) | MaskPattern)];
}

std::int32_t TMatrixUtil::VersionWord(std::int32_t Version) {
  if (Version < 7 || Version > 40) return 0;
  const std::uint32_t V = static_cast<std::uint32_t>(Version);
  return static_cast<std::int32_t>((V << 12) | static_cast<std::uint32_t>(BchRemainder(V, VersionGenerator)));
}

void TMatrixUtil::BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                              std::int32_t MaskPattern, TByteMatrix& Matrix) {
  PlaceFixedPatterns(ECLevel, Version, MaskPattern, Matrix);
  PlaceDataBits(DataBits, MaskPattern, Matrix);
}

void TMatrixUtil::PlaceFixedPatterns(const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                                     std::int32_t MaskPattern, TByteMatrix& Matrix) {
  // Every later step relies on this, because a cell left over from an earlier build would look
  // occupied.
  Matrix.Clear(EmptyByte);
  PlaceFunctionPatterns(Version, Matrix);

  TBitArray FormatBits;
  // For a mask outside 0..7 FormatBits stays empty, so PlaceFormatInfo writes nothing and those
  // cells remain empty.
  ComposeFormatInfo(ECLevel, MaskPattern, FormatBits);
  PlaceFormatInfo(FormatBits, Matrix);

  if (Version >= 7) {
    TBitArray VersionBits;
    ComposeVersionInfo(Version, VersionBits);
    PlaceVersionInfo(VersionBits, Matrix);
  }
}

// Finder patterns come before the alignment patterns, whose candidates are dropped where a finder
// already lies. Timing comes last because it fills only empty cells, whereas an alignment pattern
// crossing row or column 6 needs all of its 25 cells empty.
void TMatrixUtil::PlaceFunctionPatterns(std::int32_t Version, TByteMatrix& Matrix) {
  const std::int32_t N = Matrix.Width();
  PlaceFinderPattern(0, 0, Matrix);
  PlaceFinderPattern(N - 7, 0, Matrix);
  PlaceFinderPattern(0, N - 7, Matrix);
  PlaceHorizontalSeparator(0, 7, Matrix);
  PlaceHorizontalSeparator(N - 8, 7, Matrix);
  PlaceHorizontalSeparator(0, N - 8, Matrix);
  PlaceVerticalSeparator(7, 0, Matrix);
  PlaceVerticalSeparator(N - 8, 0, Matrix);
  PlaceVerticalSeparator(7, N - 7, Matrix);
  PlaceDarkModule(Matrix);
  PlaceAlignmentPatterns(Version, Matrix);
  PlaceTimingPatterns(Matrix);
}

void TMatrixUtil::PlacePattern(const char* const* Rows, std::int32_t Width, std::int32_t Height, std::int32_t X,
                               std::int32_t Y, TByteMatrix& Matrix) {
  for (std::int32_t DY = 0; DY < Height; ++DY) {
    for (std::int32_t DX = 0; DX < Width; ++DX) {
      // Cells written before the overlap was met keep their new values.
      if (!CellIsEmpty(Matrix, X + DX, Y + DY)) {
        // An overlap means the layout is inconsistent; the rest of this one
        // pattern is abandoned, the others are still placed.
        FMatrixUtilError = true;
        return;
      }
      Matrix.SetInteger(X + DX, Y + DY, Rows[DY][DX] - '0');
    }
  }
}

void TMatrixUtil::PlaceFinderPattern(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix) {
  PlacePattern(FinderPattern, 7, 7, X, Y, Matrix);
}

void TMatrixUtil::PlaceHorizontalSeparator(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix) {
  PlacePattern(HorizontalSeparator, 8, 1, X, Y, Matrix);
}

void TMatrixUtil::PlaceVerticalSeparator(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix) {
  PlacePattern(VerticalSeparator, 1, 7, X, Y, Matrix);
}

void TMatrixUtil::PlaceDarkModule(TByteMatrix& Matrix) {
  const std::int32_t Y = Matrix.Height() - 8;
  if (Matrix.Get(8, Y) == CellLight) {
    FMatrixUtilError = true;
    return;
  }
  Matrix.SetInteger(8, Y, CellDark);
}

void TMatrixUtil::PlaceAlignmentPatterns(std::int32_t Version, TByteMatrix& Matrix) {
  if (Version < 2) return;
  // Each pair of centre coordinates is a candidate. Version 2 has centres 6 and 18 on a side of
  // 25, and three of its four pairs fall on finder patterns, which leaves only (18, 18).
  const auto Centers = AlignmentPatternCentersFor(Version);
  for (std::int32_t A : Centers) {
    for (std::int32_t B : Centers) {
      // Candidates on a finder pattern find their centre taken.
      if (!CellIsEmpty(Matrix, B, A)) continue;
      PlaceAlignmentPattern(B - 2, A - 2, Matrix);
    }
  }
}

void TMatrixUtil::PlaceAlignmentPattern(std::int32_t X, std::int32_t Y, TByteMatrix& Matrix) {
  PlacePattern(AlignmentPattern, 5, 5, X, Y, Matrix);
}

void TMatrixUtil::PlaceTimingPatterns(TByteMatrix& Matrix) {
  const std::int32_t N = Matrix.Width();
  for (std::int32_t I = 8; I < N - 8; ++I) {
    // Even positions are dark, so both lines start dark at 8, next to the separator, and end dark
    // at N - 9 since N is odd.
    const std::int32_t Value = (I + 1) % 2;
    if (CellIsEmpty(Matrix, I, 6)) Matrix.SetInteger(I, 6, Value);
    if (CellIsEmpty(Matrix, 6, I)) Matrix.SetInteger(6, I, Value);
  }
}

void TMatrixUtil::ComposeFormatInfo(const TErrorCorrectionLevel& ECLevel, std::int32_t MaskPattern, TBitArray& Bits) {
  if (MaskPattern < 0 || MaskPattern > 7) return;
  const std::int32_t V = ECLevel.Bits() * 8 + MaskPattern;
  Bits.AppendBits(V, 5);
  Bits.AppendBits(BchRemainder(static_cast<std::uint32_t>(V), FormatGenerator), 10);
  TBitArray MaskBits;
  // The XOR covers all 15 bits, the five value bits as well as the ten remainder bits.
  MaskBits.AppendBits(static_cast<std::int32_t>(FormatMask), 15);
  Bits.XorOperation(MaskBits);
  if (Bits.GetSize() != 15) FMatrixUtilError = true;
}

void TMatrixUtil::PlaceFormatInfo(const TBitArray& Bits, TByteMatrix& Matrix) {
  const std::int32_t Size = Bits.GetSize();
  if (Size == 0) return;
  const std::int32_t N = Matrix.Width();
  for (std::int32_t I = 0; I < 15 && I < Size; ++I) {
    // Bit 0 of the word is the last bit appended.
    const bool Bit = Bits.Get(Size - 1 - I);
    Matrix.SetBoolean(FormatInfoCoordinates[I][0], FormatInfoCoordinates[I][1], Bit);
    // The second copy runs leftwards along row 8 from the right edge for bits 0 to 7, then down
    // column 8 from row N - 7 to N - 1 for bits 8 to 14. Row N - 8 of that column is skipped,
    // which keeps the dark module intact.
    if (I < 8)
      Matrix.SetBoolean(N - 1 - I, 8, Bit);
    else
      Matrix.SetBoolean(8, N - 15 + I, Bit);
  }
}

void TMatrixUtil::ComposeVersionInfo(std::int32_t Version, TBitArray& Bits) {
  Bits.AppendBits(Version, 6);
  Bits.AppendBits(BchRemainder(static_cast<std::uint32_t>(Version), VersionGenerator), 12);
  if (Bits.GetSize() != 18) FMatrixUtilError = true;
}

void TMatrixUtil::PlaceVersionInfo(const TBitArray& Bits, TByteMatrix& Matrix) {
  if (Bits.GetSize() != 18) return;
  const std::int32_t N = Matrix.Width();
  // Starts from the last bit appended, the lowest of the word. The two copies mirror each other
  // across the diagonal: with N = 45 the first bit goes to (0, 34) and (34, 0).
  std::int32_t K = 17;
  for (std::int32_t I = 0; I < 6; ++I) {
    for (std::int32_t J = 0; J < 3; ++J) {
      const bool Bit = Bits.Get(K);
      --K;
      Matrix.SetBoolean(I, N - 11 + J, Bit);
      Matrix.SetBoolean(N - 11 + J, I, Bit);
    }
  }
}

void TMatrixUtil::PlaceDataBits(const TBitArray& DataBits, std::int32_t MaskPattern, TByteMatrix& Matrix) {
  const std::int32_t N = Matrix.Width();
  const std::int32_t Size = DataBits.GetSize();
  // Locals, so that the byte writes below cannot make the compiler reload them.
  const std::int32_t* Words = DataBits.Words();
  // Rows are reached below as Y * N from this pointer, so the matrix has to be square with its
  // rows stored back to back.
  std::uint8_t* const Cells = Matrix.Row(0);
  const bool TableMask = MaskPattern >= 0 && MaskPattern <= 7;
  const TBitLine* MaskLines = TableMask ? MaskRows(MaskPattern) : nullptr;
  std::int32_t BitIndex = 0;
  // The next data bit, or 0 once the data has run out.
  const auto NextBit = [&]() -> std::uint8_t {
    if (BitIndex >= Size) return 0;
    // Bits are taken from the low end of each 32-bit word: index 37 is bit 5 of word 1. The
    // unsigned cast keeps the sign bit from being copied in by the shift.
    const std::uint8_t Bit = (static_cast<std::uint32_t>(Words[BitIndex >> 5]) >> (BitIndex & 31)) & 1u;
    ++BitIndex;
    return Bit;
  };
  // Whether the mask inverts (Column, Y): a table row for masks 0..7, the
  // condition for any other value, never for -1.
  const auto Inverts = [&](std::int32_t Column, std::int32_t Y) -> std::uint8_t {
    // The mask rows repeat every MaskPeriod lines, so the remainder of Y picks the row.
    if (TableMask) return MaskLines[Y % MaskPeriod].Get(Column) ? 1 : 0;
    return MaskPattern != -1 && MaskCondition(MaskPattern, Column, Y) ? 1 : 0;
  };
  bool Upward = true;
  for (std::int32_t X = N - 1; X > 0; X -= 2) {
    // Moving to 5 also shifts the pairing, so the last pairs are 5 and 4, 3 and 2, 1 and 0.
    if (X == 6) X = 5;  // the vertical timing column is skipped
    for (std::int32_t Step = 0; Step < N; ++Step) {
      const std::int32_t Y = Upward ? N - 1 - Step : Step;
      std::uint8_t* Row = Cells + static_cast<std::ptrdiff_t>(Y) * N;
      // The right cell takes its bit before the left one. NextBit is called only for empty cells,
      // so function modules use up no data. Cells filled after the data has run out are still
      // masked.
      if (Row[X] == EmptyByte) Row[X] = NextBit() ^ Inverts(X, Y);
      if (Row[X - 1] == EmptyByte) Row[X - 1] = NextBit() ^ Inverts(X - 1, Y);
    }
    // The next pair starts on the row where this one ended.
    Upward = !Upward;
  }
  // Only surplus data is reported here; data that is too short ends with BitIndex equal to Size
  // and the rest padded with zeros.
  if (BitIndex != Size) FMatrixUtilError = true;
}
