// Encoding 6 (Japanese, smallest) against encoding 0 on the Japanese corpus:
// the version each needs at level M, and the encode time of each.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "JapaneseCorpus.h"
#include "MedianTime.h"
#include "qrcode/EncoderRegistry.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

// The encoding is prepared before the text is set, both within one update. Every call makes a new
// symbol, owned by the caller.
std::unique_ptr<TQRCodeSymbol> Encode(const std::u16string& Text, std::int32_t Encoding) {
  auto Symbol = std::make_unique<TQRCodeSymbol>();
  Symbol->BeginUpdate();
  PrepareEncoding(*Symbol, Encoding);
  Symbol->SetData(Text);
  Symbol->EndUpdate(true);
  return Symbol;
}

// Takes a copy, so sorting leaves the caller's list in corpus order. Needs at least one value; for
// the 15 texts it returns index 7, the eighth smallest.
double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

}  // namespace

int main() {
  std::vector<double> Saved, TimeRatios;
  for (const std::u16string& Text : JapaneseCorpus()) {
    // Of the 25, 17 belongs to the version formula and 8 to the margins: 29 rows are version 1.
    const std::int32_t Version0 = (Encode(Text, enAutomatic)->Rows() - 25) / 4;
    const std::int32_t Version6 = (Encode(Text, enJapaneseSmallest)->Rows() - 25) / 4;
    // Milliseconds times 1000 gives the microseconds printed below.
    const double Time0 = 1000 * MedianMilliseconds(31, [&] { (void)Encode(Text, enAutomatic); });
    const double Time6 = 1000 * MedianMilliseconds(31, [&] { (void)Encode(Text, enJapaneseSmallest); });
    // Positive when encoding 6 needs the smaller symbol; a time ratio above 1 means it took
    // longer.
    Saved.push_back(Version0 - Version6);
    TimeRatios.push_back(Time6 / Time0);
    std::printf("%4zu characters: version %2d -> %2d, encode %7.1f us -> %7.1f us (%.2fx)\n", Text.size(), Version0,
                Version6, Time0, Time6, Time6 / Time0);
  }
  std::printf(
      "versions saved: median %.0f, maximum %.0f; encode time encoding 6 / encoding 0: median %.2fx, maximum %.2fx\n",
      Median(Saved), *std::max_element(Saved.begin(), Saved.end()), Median(TimeRatios),
      *std::max_element(TimeRatios.begin(), TimeRatios.end()));
  return 0;
}
