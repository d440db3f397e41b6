#pragma once
// The four mask penalty rules of ISO/IEC 18004 (weights N1 = 3, N2 = 3,
// N3 = 40, N4 = 10) and the choice of the data mask. The rules compare
// stored byte values: equal bytes are one colour, 1 is dark, 0 light; a cell
// of any other value (empty, say) matches only its equals.

#include <array>
#include <cstdint>

#include "qrcode/BitArray.h"
#include "qrcode/ByteMatrix.h"
#include "qrcode/ErrorCorrection.h"

// Rule 1 along the rows (Horizontal) or the columns: a run of k >= 5 equal
// cells scores 3 + (k - 5); runs never continue into the next line.
std::int32_t LineRunPenalty(const TByteMatrix& Matrix, bool Horizontal);
// Rule 1 in both directions.
std::int32_t RunPenalty(const TByteMatrix& Matrix);
// Rule 2: 3 for every 2 x 2 block of one colour, overlapping blocks each count.
std::int32_t BlockPenalty(const TByteMatrix& Matrix);
// Rule 3: 40 for every 1011101 across or down with four light cells inside
// the matrix on at least one side.
std::int32_t FinderLikePenalty(const TByteMatrix& Matrix);
// Rule 4: 10 for every whole 5 % step of the dark share away from 50 %.
std::int32_t BalancePenalty(const TByteMatrix& Matrix);
// The sum of the four rules.
std::int32_t MaskPenalty(const TByteMatrix& Matrix);

// The penalty of the symbol built from Bits with each mask 0..7, exactly
// as building each mask with TMatrixUtil and scoring it would give. Matrix
// (the symbol's dimension) is overwritten with the build of the mask of
// lowest penalty (the lowest number on a tie), exactly as
// TMatrixUtil::BuildMatrix makes it.
std::array<std::int32_t, 8> MaskPenalties(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel,
                                          std::int32_t Version, TByteMatrix& Matrix);

// The mask of lowest penalty for Bits, the lowest number on a tie; Matrix
// is left holding that mask's build, as with MaskPenalties.
std::int32_t SelectMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, std::int32_t Version,
                               TByteMatrix& Matrix);
