#pragma once
// The four penalty rules cell by cell, exactly as ISO/IEC 18004 states them
// on stored byte values: two cells have one colour exactly when their bytes
// are equal, and a cell is dark exactly when its byte is 1 (light: 0). They
// serve matrices that hold other values than 0 and 1 (empty cells, say),
// where the word-wise rules of MaskPenalty.h, which see only dark or not,
// would count differently.

#include <cstdint>

#include "qrcode/ByteMatrix.h"

std::int32_t CellLineRunPenalty(const TByteMatrix& Matrix, bool Horizontal);
std::int32_t CellBlockPenalty(const TByteMatrix& Matrix);
std::int32_t CellFinderLikePenalty(const TByteMatrix& Matrix);
std::int32_t CellBalancePenalty(const TByteMatrix& Matrix);

// Whether every cell is 0 or 1.
bool HoldsOnlyLightAndDark(const TByteMatrix& Matrix);
