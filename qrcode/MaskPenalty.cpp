#include "qrcode/MaskPenalty.h"

#include <cstdlib>
#include <limits>

#include "qrcode/MatrixUtil.h"

std::int32_t LineRunPenalty(const TByteMatrix& Matrix, bool Horizontal) {
  const T2DByteArray& Rows = Matrix.GetArray();
  const std::int32_t Lines = Horizontal ? Matrix.Height() : Matrix.Width();
  const std::int32_t Cells = Horizontal ? Matrix.Width() : Matrix.Height();
  std::int32_t Penalty = 0;
  for (std::int32_t L = 0; L < Lines; ++L) {
    std::int32_t Run = 0;
    std::uint8_t Previous = 0;
    for (std::int32_t C = 0; C < Cells; ++C) {
      const std::uint8_t Cell = Horizontal ? Rows[static_cast<std::size_t>(L)][static_cast<std::size_t>(C)]
                                           : Rows[static_cast<std::size_t>(C)][static_cast<std::size_t>(L)];
      if (C > 0 && Cell == Previous) {
        ++Run;
        if (Run == 5)
          Penalty += 3;
        else if (Run > 5)
          Penalty += 1;
      } else {
        Run = 1;
        Previous = Cell;
      }
    }
  }
  return Penalty;
}

std::int32_t RunPenalty(const TByteMatrix& Matrix) { return LineRunPenalty(Matrix, true) + LineRunPenalty(Matrix, false); }

std::int32_t BlockPenalty(const TByteMatrix& Matrix) {
  const T2DByteArray& Rows = Matrix.GetArray();
  std::int32_t Penalty = 0;
  for (std::int32_t Y = 0; Y + 1 < Matrix.Height(); ++Y) {
    const std::uint8_t* Top = Rows[static_cast<std::size_t>(Y)].data();
    const std::uint8_t* Bottom = Rows[static_cast<std::size_t>(Y) + 1].data();
    for (std::int32_t X = 0; X + 1 < Matrix.Width(); ++X) {
      const std::uint8_t V = Top[X];
      if (V == Top[X + 1] && V == Bottom[X] && V == Bottom[X + 1]) Penalty += 3;
    }
  }
  return Penalty;
}

namespace {

// Cell K of the line through (X, Y) in the given direction.
struct TLine {
  const T2DByteArray& Rows;
  std::int32_t X, Y;
  bool Across;
  std::uint8_t operator[](std::int32_t K) const {
    return Across ? Rows[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X + K)]
                  : Rows[static_cast<std::size_t>(Y + K)][static_cast<std::size_t>(X)];
  }
};

// Whether the finder-like sequence starts at offset 0 of Line, which has
// Before cells before it and After cells from it on inside the matrix.
bool FinderLikeAt(const TLine& Line, std::int32_t Before, std::int32_t After) {
  if (After < 7) return false;
  if (!(Line[0] == 1 && Line[1] == 0 && Line[2] == 1 && Line[3] == 1 && Line[4] == 1 && Line[5] == 0 && Line[6] == 1))
    return false;
  const bool LightAfter = After >= 11 && Line[7] == 0 && Line[8] == 0 && Line[9] == 0 && Line[10] == 0;
  const bool LightBefore = Before >= 4 && Line[-1] == 0 && Line[-2] == 0 && Line[-3] == 0 && Line[-4] == 0;
  return LightAfter || LightBefore;
}

}  // namespace

std::int32_t FinderLikePenalty(const TByteMatrix& Matrix) {
  const T2DByteArray& Rows = Matrix.GetArray();
  const std::int32_t W = Matrix.Width();
  const std::int32_t H = Matrix.Height();
  std::int32_t Penalty = 0;
  for (std::int32_t Y = 0; Y < H; ++Y) {
    for (std::int32_t X = 0; X < W; ++X) {
      if (Rows[static_cast<std::size_t>(Y)][static_cast<std::size_t>(X)] != 1) continue;
      if (FinderLikeAt(TLine{Rows, X, Y, true}, X, W - X)) Penalty += 40;
      if (FinderLikeAt(TLine{Rows, X, Y, false}, Y, H - Y)) Penalty += 40;
    }
  }
  return Penalty;
}

std::int32_t BalancePenalty(const TByteMatrix& Matrix) {
  std::int64_t Dark = 0;
  for (const TByteArray& Row : Matrix.GetArray())
    for (std::uint8_t Cell : Row) Dark += (Cell == 1);
  const std::int64_t Total = static_cast<std::int64_t>(Matrix.Width()) * Matrix.Height();
  if (Total == 0) return 0;
  const std::int64_t K = 10 * std::llabs(2 * Dark - Total) / Total;
  return static_cast<std::int32_t>(10 * K);
}

std::int32_t MaskPenalty(const TByteMatrix& Matrix) {
  return RunPenalty(Matrix) + BlockPenalty(Matrix) + FinderLikePenalty(Matrix) + BalancePenalty(Matrix);
}

std::int32_t SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                               TByteMatrix& Matrix) {
  std::int32_t BestPenalty = std::numeric_limits<std::int32_t>::max();
  std::int32_t Chosen = -1;
  for (std::int32_t Mask = 0; Mask < 8; ++Mask) {
    TMatrixUtil Builder;
    Builder.BuildMatrix(Bits, ECLevel, Version, Mask, Matrix);
    const std::int32_t Penalty = MaskPenalty(Matrix);
    if (Penalty < BestPenalty) {
      BestPenalty = Penalty;
      Chosen = Mask;
    }
  }
  return Chosen;
}
