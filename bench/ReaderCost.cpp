// What reading a symbol back costs against encoding it: the grid reader on
// the workloads' symbols, and the whole check before a block is written
// (squares painted on the grid, then read), against one encoding of the
// same text.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "MedianTime.h"
#include "Workloads.h"
#include "drawing/BlockCheck.h"
#include "qrcode/GridReader.h"
#include "qrcode/QRCodeSymbol.h"

namespace {}  // namespace

int main() {
  for (const TWorkloadText& Load : WorkloadTexts()) {
    std::optional<TForcedVersionScope> Forced(std::in_place, Load.Forced);
    TQRCodeSymbol Symbol;
    Symbol.BeginUpdate();
    Symbol.SetData(Load.Text);
    Symbol.SetErrorCorrectionOrdinal(Load.Level);
    Symbol.EndUpdate(true);
    const double Encode = MedianMilliseconds(31, [&] {
      TQRCodeSymbol Again;
      Again.BeginUpdate();
      Again.SetData(Load.Text);
      Again.SetErrorCorrectionOrdinal(Load.Level);
      Again.EndUpdate(true);
    });
    Forced.reset();
    const std::int32_t Side = Symbol.Rows() - 8;
    const auto IsDark = [&](std::int32_t R, std::int32_t C) { return Symbol.GetIsBlack(R + 4, C + 4); };
    const double Read = MedianMilliseconds(31, [&] { (void)ReadGrid(Side, IsDark); });
    std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Side * Side));
    for (std::int32_t R = 0; R < Side; ++R)
      for (std::int32_t C = 0; C < Side; ++C) Modules[static_cast<std::size_t>(R * Side + C)] = IsDark(R, C) ? 1 : 0;
    const double Packed = MedianMilliseconds(31, [&] { (void)ReadGrid(Side, Modules); });
    const double Check = MedianMilliseconds(31, [&] { CheckBlockBeforeWriting(Symbol, TBlockStyle{}); });
    std::printf(
        "%s version %2d: encode %.3f ms; read a packed grid %.3f ms (%.2f x), through a function per module %.3f ms "
        "(%.2f x); the whole check before a write %.3f ms (%.2f x)\n",
        Load.Name.c_str(), (Side - 17) / 4, Encode, Packed, Packed / Encode, Read, Read / Encode, Check,
        Check / Encode);
  }
  return 0;
}
