/*
 * Evaluates the mask conditions once, on first use, into bit lines that later calls only look up.
 */
#include "qrcode/MaskPatterns.h"

#include "qrcode/MaskCondition.h"

namespace {

struct TMaskTables {
  TBitLine Rows[8][MaskPeriod];
  TBitLine Columns[8][MaskPeriod];
  TMaskTables() {
    for (int Mask = 0; Mask < 8; ++Mask)
      for (int P = 0; P < MaskPeriod; ++P)
        for (int I = 0; I < TBitLine::MaxCells; ++I) {
          // P is the row here but the column below: mask 1 fills Rows[1][0] whole, yet sets only
          // the even bits of Columns[1][0].
          if (MaskInverts(Mask, P, I)) Rows[Mask][P].Set(I);
          if (MaskInverts(Mask, I, P)) Columns[Mask][P].Set(I);
        }
  }
};

const TMaskTables& Tables() {
  static const TMaskTables Instance;
  return Instance;
}

}  // namespace

const TBitLine* MaskRows(std::int32_t Mask) { return Tables().Rows[Mask]; }
const TBitLine* MaskColumns(std::int32_t Mask) { return Tables().Columns[Mask]; }
