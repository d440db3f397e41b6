// How many SOLIDs each geometry writes for the workloads W1-W7: one per dark
// module, a simple greedy cover by rectangles (down, then right, from each
// uncovered module in column order), and the minimum partition the block
// files use; and how long the minimum partition takes against one encoding.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "MedianTime.h"
#include "Workloads.h"
#include "drawing/BlockDxf.h"
#include "drawing/BlockScript.h"
#include "drawing/RectanglePartition.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

// Scans column by column and starts a rectangle at each dark module that no earlier one covers.
// With (0,0), (1,0) and (1,1) dark, the first grows to height 2, cannot widen because (0,1) is
// light, and (1,1) becomes the second: the count is 2.
std::size_t GreedyCount(const TQRCodeSymbol& Symbol) {
  const std::int32_t Rows = Symbol.Rows(), Columns = Symbol.Columns();
  std::vector<char> Covered(static_cast<std::size_t>(Rows * Columns), 0);
  // The bounds are tested first, so neither the symbol nor Covered is read past the last row or
  // column. Both growing loops rely on this to stop at the edge. There is no lower bound, since
  // they only move down and right.
  const auto Free = [&](std::int32_t R, std::int32_t C) {
    return R < Rows && C < Columns && Symbol.GetIsBlack(R, C) && !Covered[static_cast<std::size_t>(R * Columns + C)];
  };
  std::size_t Count = 0;
  for (std::int32_t C = 0; C < Columns; ++C)
    for (std::int32_t R = 0; R < Rows; ++R) {
      if (!Free(R, C)) continue;
      std::int32_t H = 1, W = 1;
      while (Free(R + H, C)) ++H;
      // The height is fixed by now: a further column is taken only if all H of its modules are
      // free, so the shape stays a rectangle.
      for (;;) {
        bool All = true;
        for (std::int32_t Y = R; Y < R + H && All; ++Y) All = Free(Y, C + W);
        if (!All) break;
        ++W;
      }
      // Marking the whole rectangle makes Free refuse its modules later; without it the scan would
      // start again inside it and count modules twice.
      for (std::int32_t Y = R; Y < R + H; ++Y)
        for (std::int32_t X = C; X < C + W; ++X) Covered[static_cast<std::size_t>(Y * Columns + X)] = 1;
      ++Count;
    }
  return Count;
}

}  // namespace

int main() {
  std::printf("%-4s %7s %9s %7s %7s %7s %10s %10s\n", "", "version", "modules", "greedy", "minimum", "ratio",
              "partition", "encoding");
  std::vector<double> Ratios, GreedyRatios;
  for (const TWorkloadText& Load : WorkloadTexts()) {
    // Stays in force to the end of the loop body, so the timed encodings below run under the same
    // forced version as Symbol.
    const TForcedVersionScope Forced(Load.Forced);
    TQRCodeSymbol Symbol;
    Symbol.SetData(Load.Text);
    Symbol.SetErrorCorrectionOrdinal(Load.Level);
    std::size_t Dark = 0;
    for (std::int32_t R = 0; R < Symbol.Rows(); ++R)
      for (std::int32_t C = 0; C < Symbol.Columns(); ++C) Dark += Symbol.GetIsBlack(R, C) ? 1u : 0u;
    const auto IsDark = [&](std::int32_t R, std::int32_t C) { return Symbol.GetIsBlack(R, C); };
    const std::size_t Minimum = PartitionIntoRectangles(Symbol.Rows(), Symbol.Columns(), IsDark).size();
    const std::size_t Greedy = GreedyCount(Symbol);
    // The time includes looking up every module through IsDark, not just the partitioning. With 21
    // runs the median is the 11th shortest.
    const double Partition =
        MedianMilliseconds(21, [&] { (void)PartitionIntoRectangles(Symbol.Rows(), Symbol.Columns(), IsDark); });
    // Each run builds a new symbol, so none can profit from work left by the one before.
    const double Encoding = MedianMilliseconds(21, [&] {
      TQRCodeSymbol Again;
      Again.BeginUpdate();
      Again.SetData(Load.Text);
      Again.SetErrorCorrectionOrdinal(Load.Level);
      Again.EndUpdate(true);
    });
    // SOLIDs with the background, as the files count them.
    const double Ratio = static_cast<double>(Dark + 1) / static_cast<double>(Minimum + 1);
    Ratios.push_back(Ratio);
    // The 1 added to both counts is the background: 99 dark modules against 24 rectangles give 100
    // / 25 = 4.00x.
    GreedyRatios.push_back(static_cast<double>(Dark + 1) / static_cast<double>(Greedy + 1));
    // Columns() includes a margin of four modules on each side, and a symbol of version V is 17 +
    // 4V wide. Version 40 has 185 columns: (185 - 8 - 17) / 4 = 40.
    std::printf("%-4s %7d %9zu %7zu %7zu %6.2fx %8.2f ms %7.2f ms\n", Load.Name.c_str(),
                (Symbol.Columns() - 8 - 17) / 4, Dark + 1, Greedy + 1, Minimum + 1, Ratio, Partition, Encoding);
    // The files shrink with the SOLIDs.
    const auto Bytes = [&](bool Script, TBlockGeometry Geometry) {
      // Each item is counted with a closing line break of two bytes, and as one line more than the
      // breaks inside it: "a\r\nb" adds 6 bytes and 2 lines.
      std::size_t Count = 0, Lines = 0;
      const TTextSink Sink = [&](std::string_view Item) {
        Count += Item.size() + 2;
        Lines += 1 + static_cast<std::size_t>(std::count(Item.begin(), Item.end(), '\n'));
      };
      if (Script)
        EmitBlockScript(Symbol, u"QR", 1.0, Sink, {}, {true, Geometry});
      else
        EmitBlockDxf(Symbol, Sink, {}, {true, Geometry});
      return std::pair{Count, Lines};
    };
    const auto [DxfModules, DxfModuleLines] = Bytes(false, TBlockGeometry::Modules);
    const auto [DxfRects, DxfRectLines] = Bytes(false, TBlockGeometry::Rectangles);
    const auto [LspModules, LspModuleLines] = Bytes(true, TBlockGeometry::Modules);
    const auto [LspRects, LspRectLines] = Bytes(true, TBlockGeometry::Rectangles);
    std::printf("     DXF %zu -> %zu bytes (%.2fx); script %zu -> %zu lines (%.2fx), %zu -> %zu bytes (%.2fx)\n",
                DxfModules, DxfRects, static_cast<double>(DxfModules) / static_cast<double>(DxfRects), LspModuleLines,
                LspRectLines, static_cast<double>(LspModuleLines) / static_cast<double>(LspRectLines), LspModules,
                LspRects, static_cast<double>(LspModules) / static_cast<double>(LspRects));
    (void)DxfModuleLines;
    (void)DxfRectLines;
  }
  // Per geometry: entities (background included), DXF bytes, script lines
  // and bytes, and the time to write the DXF and the script (medians).
  std::printf("\n%-4s %-10s %8s %10s %8s %10s %9s %9s\n", "", "geometry", "entities", "dxf bytes", "lsp lines",
              "lsp bytes", "dxf ms", "lsp ms");
  for (const TWorkloadText& Load : WorkloadTexts()) {
    // The symbols of the first loop are gone, so each is encoded again here, under its forced
    // version, and then shared by the three geometries.
    const TForcedVersionScope Forced(Load.Forced);
    TQRCodeSymbol Symbol;
    Symbol.SetData(Load.Text);
    Symbol.SetErrorCorrectionOrdinal(Load.Level);
    for (const auto& [Name, Geometry] :
         {std::pair{"modules", TBlockGeometry::Modules}, std::pair{"rectangles", TBlockGeometry::Rectangles},
          std::pair{"hatch", TBlockGeometry::Hatch}}) {
      const TBlockStyle Style{true, Geometry};
      std::size_t DxfBytes = 0, Entities = 0, LspBytes = 0, LspLines = 0;
      EmitBlockDxf(
          Symbol,
          [&](std::string_view Item) {
            DxfBytes += Item.size() + 2;
            // Counting depends on the marker lying whole within one item, as each item is searched
            // by itself. SOLID and HATCH add to the same counter, so the column gives entities of
            // either kind.
            for (std::size_t At = Item.find("  0\r\nSOLID\r\n"); At != std::string_view::npos;
                 At = Item.find("  0\r\nSOLID\r\n", At + 1))
              ++Entities;
            for (std::size_t At = Item.find("  0\r\nHATCH\r\n"); At != std::string_view::npos;
                 At = Item.find("  0\r\nHATCH\r\n", At + 1))
              ++Entities;
          },
          {}, Style);
      EmitBlockScript(
          Symbol, u"QR", 1.0,
          [&](std::string_view Item) {
            LspBytes += Item.size() + 2;
            LspLines += 1 + static_cast<std::size_t>(std::count(Item.begin(), Item.end(), '\n'));
          },
          {}, Style);
      // The sink throws the text away, so this is the time to produce it, without the counting
      // above or any disk access.
      const double DxfTime = MedianMilliseconds(11, [&] {
        EmitBlockDxf(
            Symbol, [](std::string_view) {}, {}, Style);
      });
      const double LspTime = MedianMilliseconds(11, [&] {
        EmitBlockScript(
            Symbol, u"QR", 1.0, [](std::string_view) {}, {}, Style);
      });
      std::printf("%-4s %-10s %8zu %10zu %8zu %10zu %9.3f %9.3f\n", Load.Name.c_str(), Name, Entities, DxfBytes,
                  LspLines, LspBytes, DxfTime, LspTime);
    }
  }
  // Sorted separately, so the two medians can come from different workloads. Seven workloads give
  // index 3, the fourth value; the list must not be empty.
  std::sort(Ratios.begin(), Ratios.end());
  std::sort(GreedyRatios.begin(), GreedyRatios.end());
  std::printf("median: %.2fx fewer SOLIDs (greedy cover: %.2fx)\n", Ratios[Ratios.size() / 2],
              GreedyRatios[GreedyRatios.size() / 2]);
  return 0;
}
