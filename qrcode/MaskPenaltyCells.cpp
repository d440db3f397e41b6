/*
 * Computes the four penalty scores by reading a matrix one cell at a time, and tests whether its
 * bytes are limited to 0 and 1. The scoring functions are independent of each other: each only
 * reads the matrix and keeps nothing between calls. The run and finder-like rules use one scan for
 * both directions by swapping which coordinate moves. A matrix without cells scores 0 under each
 * rule.
 */
#include "qrcode/MaskPenaltyCells.h"

#include <cstdlib>

namespace {

std::uint8_t Cell(const TByteMatrix& Matrix, std::int32_t X, std::int32_t Y) { return Matrix.Row(Y)[X]; }

}  // namespace

bool HoldsOnlyLightAndDark(const TByteMatrix& Matrix) {
  for (std::int32_t Y = 0; Y < Matrix.Height(); ++Y) {
    const std::uint8_t* Row = Matrix.Row(Y);
    for (std::int32_t X = 0; X < Matrix.Width(); ++X)
      if (Row[X] > 1) return false;
  }
  return true;
}

std::int32_t CellLineRunPenalty(const TByteMatrix& Matrix, bool Horizontal) {
  const std::int32_t Lines = Horizontal ? Matrix.Height() : Matrix.Width();
  const std::int32_t Cells = Horizontal ? Matrix.Width() : Matrix.Height();
  std::int32_t Penalty = 0;
  for (std::int32_t I = 0; I < Lines; ++I) {
    std::int32_t Run = 0;
    std::uint8_t Previous = 0;
    for (std::int32_t J = 0; J < Cells; ++J) {
      const std::uint8_t Value = Horizontal ? Cell(Matrix, J, I) : Cell(Matrix, I, J);
      if (J > 0 && Value == Previous) {
        ++Run;
        // A run is charged while it grows, 3 on its fifth cell and 1 on each later one, so seven
        // equal cells cost 3 + 1 + 1 = 5.
        if (Run == 5)
          Penalty += 3;
        else if (Run > 5)
          Penalty += 1;
      } else {
        Run = 1;
      }
      Previous = Value;
    }
  }
  return Penalty;
}

std::int32_t CellBlockPenalty(const TByteMatrix& Matrix) {
  std::int32_t Penalty = 0;
  for (std::int32_t Y = 0; Y + 1 < Matrix.Height(); ++Y)
    for (std::int32_t X = 0; X + 1 < Matrix.Width(); ++X) {
      const std::uint8_t V = Cell(Matrix, X, Y);
      if (V == Cell(Matrix, X + 1, Y) && V == Cell(Matrix, X, Y + 1) && V == Cell(Matrix, X + 1, Y + 1)) Penalty += 3;
    }
  return Penalty;
}

std::int32_t CellFinderLikePenalty(const TByteMatrix& Matrix) {
  static constexpr std::uint8_t Pattern[7] = {1, 0, 1, 1, 1, 0, 1};
  const auto Count = [&](std::int32_t Cells, auto At) {
    std::int32_t Occurrences = 0;
    for (std::int32_t S = 0; S + 6 < Cells; ++S) {
      bool Matches = true;
      for (std::int32_t K = 0; K < 7 && Matches; ++K) Matches = At(S + K) == Pattern[K];
      if (!Matches) continue;
      const auto Light = [&](std::int32_t From, std::int32_t Step) {
        for (std::int32_t K = 0; K < 4; ++K)
          if (At(From + Step * K) != 0) return false;
        return true;
      };
      // The light cells are S + 7 to S + 10 or S - 1 to S - 4. The bounds are tested first, so no
      // cell outside the line is read. Light on both sides still counts once.
      if ((S + 10 < Cells && Light(S + 7, 1)) || (S - 4 >= 0 && Light(S - 1, -1))) ++Occurrences;
    }
    return Occurrences;
  };
  std::int32_t Occurrences = 0;
  for (std::int32_t Y = 0; Y < Matrix.Height(); ++Y)
    Occurrences += Count(Matrix.Width(), [&](std::int32_t X) { return Cell(Matrix, X, Y); });
  for (std::int32_t X = 0; X < Matrix.Width(); ++X)
    Occurrences += Count(Matrix.Height(), [&](std::int32_t Y) { return Cell(Matrix, X, Y); });
  return 40 * Occurrences;
}

std::int32_t CellBalancePenalty(const TByteMatrix& Matrix) {
  const std::int64_t Total = std::int64_t{Matrix.Width()} * Matrix.Height();
  if (Total == 0) return 0;
  std::int64_t Dark = 0;
  for (std::int32_t Y = 0; Y < Matrix.Height(); ++Y)
    for (std::int32_t X = 0; X < Matrix.Width(); ++X) Dark += Cell(Matrix, X, Y) == 1;
  // The division drops the fraction before the outer factor 10 applies. With 250 dark cells of
  // 441, 10 * 59 / 441 gives 1, so the penalty is 10.
  return static_cast<std::int32_t>(10 * (10 * std::llabs(2 * Dark - Total) / Total));
}
