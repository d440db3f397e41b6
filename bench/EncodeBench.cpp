// Encoding speed of our library against libqrencode on the same inputs:
// the same bytes, one segment in the same mode, the same level and version.
// After the table, one line per workload and measurement: the ratio of the
// medians of this run, e.g. "W4 encode/libqrencode 0.083".

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "Workloads.h"
#include "qrcode/Encoder.h"
#include "qrcode/QRCodeSymbol.h"
#include "text/TextCodec.h"

namespace {

struct TWorkload {
  std::string Name;
  std::u16string Text;
  TErrorCorrectionOrdinal Level;
  int Forced;  // ForcedVersionNumber while encoding
  QRencodeMode Mode;
  std::string Bytes;  // what libqrencode gets
  int Version = 0;    // our version, handed to libqrencode
};

std::vector<TWorkload> MakeWorkloads() {
  // libqrencode's mode for each workload, in the order of the table.
  const QRencodeMode Modes[] = {QR_MODE_8, QR_MODE_NUM, QR_MODE_AN, QR_MODE_8, QR_MODE_8, QR_MODE_NUM, QR_MODE_8};
  std::vector<TWorkload> W;
  std::size_t Index = 0;
  for (TWorkloadText& Text : WorkloadTexts())
    W.push_back({Text.Name, std::move(Text.Text), Text.Level, Text.Forced, Modes[Index++], {}});
  for (TWorkload& Load : W) {
    TEncoder Encoder;
    int Options = 0;
    Encoder.SelectMode(Load.Text, Options);
    if (Options == 4) {
      Load.Bytes = UTF16ToUTF8(Load.Text);
    } else {
      for (char16_t C : Load.Text) Load.Bytes.push_back(static_cast<char>(C));
    }
    const TForcedVersionScope Forced(Load.Forced);
    TErrorCorrectionLevel Level;
    Level.SetOrdinal(Load.Level);
    TQRCode Record;
    Encoder.Encode(Load.Text, 0, Level, Record);
    Load.Version = Record.Version();
  }
  return W;
}

const QRecLevel LibLevels[4] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};

void BenchEncode(benchmark::State& State, const TWorkload& Load) {
  const TForcedVersionScope Forced(Load.Forced);
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(Load.Level);
  for (auto _ : State) {
    TEncoder Encoder;
    TQRCode Record;
    benchmark::DoNotOptimize(Encoder.Encode(Load.Text, 0, Level, Record));
  }
}

// As the window uses it: a new symbol, Data written, then the level.
void BenchSymbol(benchmark::State& State, const TWorkload& Load) {
  const TForcedVersionScope Forced(Load.Forced);
  for (auto _ : State) {
    TQRCodeSymbol Symbol;
    Symbol.SetData(Load.Text);
    Symbol.SetErrorCorrectionOrdinal(Load.Level);
    benchmark::DoNotOptimize(Symbol.Rows());
  }
}

void BenchLibqrencode(benchmark::State& State, const TWorkload& Load) {
  for (auto _ : State) {
    QRinput* Input = QRinput_new2(Load.Version, LibLevels[Load.Level]);
    QRinput_append(Input, Load.Mode, static_cast<int>(Load.Bytes.size()),
                   reinterpret_cast<const unsigned char*>(Load.Bytes.data()));
    QRcode* Code = QRcode_encodeInput(Input);
    if (!Code || Code->version != Load.Version) State.SkipWithError("libqrencode chose another version");
    QRcode_free(Code);
    QRinput_free(Input);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<TWorkload> Workloads = MakeWorkloads();
  for (const TWorkload& Load : Workloads) {
    for (const auto& [Suffix, Function] : {std::pair{"encode", &BenchEncode}, std::pair{"symbol", &BenchSymbol},
                                           std::pair{"libqrencode", &BenchLibqrencode}}) {
      benchmark::RegisterBenchmark((Load.Name + "/" + Suffix).c_str(), Function, Load)
          ->Repetitions(9)
          ->MinTime(0.2)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  // Repetitions of all benchmarks interleaved in random order, so that a
  // change in the machine's speed during the run affects both sides alike.
  std::vector<char*> Arguments(argv, argv + argc);
  std::string Interleave = "--benchmark_enable_random_interleaving=true";
  Arguments.insert(Arguments.begin() + 1, Interleave.data());
  int Count = static_cast<int>(Arguments.size());
  benchmark::Initialize(&Count, Arguments.data());
  TMedianReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  std::printf("\nseed %u; ratio of medians, ours / libqrencode:\n", WorkloadSeed);
  for (const TWorkload& Load : Workloads) {
    for (const char* Ours : {"encode", "symbol"}) {
      const double Ratio = Reporter.Ratio(Load.Name + "/" + Ours, Load.Name + "/libqrencode");
      if (Ratio > 0) std::printf("%s %s/libqrencode %.3f\n", Load.Name.c_str(), Ours, Ratio);
    }
  }
  benchmark::Shutdown();
  return 0;
}
