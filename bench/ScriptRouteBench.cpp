// The script route for a version-40 symbol from the click to the file
// written (the fixed waits skipped, no CAD application running), against
// writing the same bytes with one plain file write.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "MedianReporter.h"
#include "app/Form77.h"
#include "app/controls/qt/QtForm.h"
#include "cad/CadServices.h"

namespace {

std::filesystem::path Directory;

std::unique_ptr<TForm77> Window40() {
  // The route's waits return at once: the measure is the writing.
  const TCadServices Cad{PlatformAutomationLookup(), std::make_shared<TNoWindowCalls>()};
  auto Form = std::make_unique<TForm77>(
      std::make_unique<TQtForm>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight),
      Directory / "qrcode", Cad);
  std::u16string Text;
  for (int I = 0; I < 2900; ++I) Text.push_back(static_cast<char16_t>(u'a' + (I * 7919) % 26));
  Form->ComboBox2->SetItemIndex(0);
  Form->ComboBox1->SetItemIndex(39);
  Form->Memo1->SetText(Text);
  return Form;
}

void ScriptRouteClick(benchmark::State& State) {
  auto Form = Window40();
  for (auto _ : State) {
    try {
      Form->Button4Click(Form.get());
    } catch (const std::exception&) {
      // No CAD application runs here: the route ends after the file is written.
    }
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(std::filesystem::file_size(Directory / "makeQRCode.lsp")) *
                          State.iterations());
}

void PlainWrite(benchmark::State& State) {
  std::ifstream In(Directory / "makeQRCode.lsp", std::ios::binary);
  std::stringstream Bytes;
  Bytes << In.rdbuf();
  const std::string Text = Bytes.str();
  for (auto _ : State) {
    std::ofstream Out(Directory / "plain.lsp", std::ios::binary | std::ios::trunc);
    Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(Text.size()) * State.iterations());
}

}  // namespace

BENCHMARK(ScriptRouteClick)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication Application(argc, argv);
  Directory = std::filesystem::temp_directory_path() / ("qrcode-route-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Directory);
  benchmark::Initialize(&argc, argv);
  TMedianReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  const double Ratio = Reporter.Ratio("ScriptRouteClick", "PlainWrite");
  if (Ratio > 0) std::printf("\nscript route click-to-file / plain write of the same bytes: %.2f\n", Ratio);
  benchmark::Shutdown();
  std::filesystem::remove_all(Directory);
  return 0;
}
