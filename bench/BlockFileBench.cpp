// Producing the block files of a version 40 symbol: the DXF text and the
// AutoLISP script, in MB/s of file text.

#include <benchmark/benchmark.h>

#include <memory>

#include "drawing/BlockDxf.h"
#include "drawing/BlockScript.h"
#include "drawing/LineFile.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

const TQRCodeSymbol& Version40() {
  static const std::unique_ptr<TQRCodeSymbol> Symbol = [] {
    auto S = std::make_unique<TQRCodeSymbol>();
    std::u16string Text;
    for (int I = 0; I < 2900; ++I) Text.push_back(static_cast<char16_t>(u'a' + (I * 7919) % 26));
    S->SetData(Text);
    return S;
  }();
  return *Symbol;
}

// The file text as the writers produce it: items gathered into 64 KB chunks
// and handed to the file, here to a sink that only counts them.
template <typename TEmit>
void Produce(benchmark::State& State, TEmit Emit) {
  std::size_t Bytes = 0;
  for (auto _ : State) {
    Bytes = 0;
    TLineBuffer Buffer([&](std::string_view Chunk) {
      Bytes += Chunk.size();
      benchmark::DoNotOptimize(Chunk.data());
    });
    Emit(Buffer.Sink());
    Buffer.Finish();
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(Bytes) * State.iterations());
  State.counters["file_bytes"] = static_cast<double>(Bytes);
}

void DxfText(benchmark::State& State) {
  Produce(State, [](const TTextSink& Sink) { EmitBlockDxf(Version40(), Sink); });
}

void ScriptText(benchmark::State& State) {
  Produce(State, [](const TTextSink& Sink) { EmitBlockScript(Version40(), u"QR_bench", 1.0, Sink); });
}

// The same text held whole as a line list and joined, as a caller that keeps
// the list would do.
void DxfLineList(benchmark::State& State) {
  std::size_t Bytes = 0;
  for (auto _ : State) {
    const std::string Text = LineFileText(BuildBlockDxf(Version40()));
    Bytes = Text.size();
    benchmark::DoNotOptimize(Text.data());
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(Bytes) * State.iterations());
}

}  // namespace

BENCHMARK(DxfText)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptText)->Unit(benchmark::kMillisecond);
BENCHMARK(DxfLineList)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
