// The preview as the window runs it on every keystroke, against one
// encoding of the same text; a 1 MB paste, which fits no version; a start
// with a stored 5 MB text of one line, and a paste of 1 MB without breaks.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MedianReporter.h"
#include "app/Form77.h"
#include "app/controls/Dialogs.h"
#include "app/controls/qt/QtForm.h"
#include "app/controls/qt/QtMemo.h"
#include "qrcode/Encoder.h"

namespace {

std::filesystem::path Directory;

std::u16string Version40Text() {
  std::u16string Text;
  for (int I = 0; I < 1200; ++I) Text.push_back(static_cast<char16_t>(u'a' + (I * 7919) % 26));
  return Text;  // 1200 bytes: version 40 at level H (1273 at most)
}

TMemoEdit* Qt6Memo(TForm77& Form) {
  return static_cast<TQtForm&>(Form.Backend()).Widget()->findChild<TMemoEdit*>("Memo1");
}

// Errors on standard error; no other box.
class TPrintedErrors : public TNoDialogs {
 public:
  void ReportError(const std::string& Message) override { std::fprintf(stderr, "error: %s\n", Message.c_str()); }
};

std::unique_ptr<TForm77> OpenWindow() {
  return std::make_unique<TForm77>(std::make_unique<TQtForm>(FormDesign.ClientWidth, FormDesign.ClientHeight,
                                                             FormDesign.FontHeight, std::make_shared<TPrintedErrors>()),
                                   Directory / "qrcode");
}

void PreviewClick(benchmark::State& State) {
  auto Form = OpenWindow();
  Form->ComboBox2->SetItemIndex(3);
  Form->ComboBox1->SetItemIndex(39);
  Form->Memo1->SetText(Version40Text());
  for (auto _ : State) {
    Form->ComboBox1->SetItemIndex(39);
    Form->Button1Click(Form.get());
  }
}

void EncodeOnce(benchmark::State& State) {
  const std::u16string Text = Version40Text();
  TErrorCorrectionLevel Level;
  Level.SetOrdinal(ecoH);
  const TForcedVersionScope Forced(40);
  for (auto _ : State) {
    TEncoder Encoder;
    TQRCode Record;
    benchmark::DoNotOptimize(Encoder.Encode(Text, 0, Level, Record));
  }
}

// The peak resident memory of the process so far, in MB.
double PeakMegabytes() {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  while (std::getline(Status, Line))
    if (Line.rfind("VmHWM:", 0) == 0) return std::stod(Line.substr(6)) / 1024;
  return 0;
}

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Text of one line, no spaces: the hardest case for a text layout.
std::string OneLine(std::size_t Bytes) {
  std::string Text(Bytes, 'a');
  for (std::size_t I = 0; I < Bytes; ++I) Text[I] = static_cast<char>('a' + (I * 7919) % 26);
  return Text;
}

}  // namespace

BENCHMARK(PreviewClick)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeOnce)->Repetitions(5)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication Application(argc, argv);
  Directory = std::filesystem::temp_directory_path() / ("qrcode-window-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Directory);
  benchmark::Initialize(&argc, argv);
  TMedianReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  const double Ratio = Reporter.Ratio("PreviewClick", "EncodeOnce");
  if (Ratio > 0) std::printf("\nButton1Click / Encode (version 40, level H): %.2f\n", Ratio);

  // A 1 MB paste: every one of the 40 attempts fails. Lines of 80
  // characters, as a pasted document has; the memo's own layout of the text
  // is timed alone first.
  std::u16string Paste;
  while (Paste.size() < (1u << 20)) Paste += std::u16string(78, u'x') + u"\r\n";
  {
    auto Form = OpenWindow();
    Form->Memo1->SetOnChange({});
    const auto Start = std::chrono::steady_clock::now();
    Form->Memo1->SetText(Paste);
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("1 MB paste, the memo alone: %.3f s\n", Seconds);
  }
  std::filesystem::remove(Directory / "QRCodeTextTemp.txt");  // the memo starts with its designed text
  {
    auto Form = OpenWindow();
    Form->ComboBox1->SetItemIndex(0);
    const auto Start = std::chrono::steady_clock::now();
    Form->Memo1->SetText(Paste);
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("1 MB paste: %.3f s until the window is usable again (picture %s, version list at %d)\n", Seconds,
                Form->Image1->Picture() ? "shown" : "empty", Form->ComboBox1->ItemIndex() + 1);
  }
  // A stored 5 MB text of one line, from the stored versions 1, 10 and 40:
  // the start until the window has painted.
  for (const int Stored : {1, 10}) {
    std::ofstream(Directory / "QRCodeTextTemp.txt", std::ios::binary) << OneLine(5u << 20);
    std::ofstream(Directory / "qrcode.ini", std::ios::binary) << "[QRCODE]\r\nVersion=" << Stored - 1 << "\r\n";
    const auto Start = std::chrono::steady_clock::now();
    auto Form = OpenWindow();
    Form->Show();
    QApplication::processEvents();
    std::printf("start with a stored 5 MB one-line text, stored version %d: %.3f s to a painted window\n", Stored,
                SecondsSince(Start));
    Form->Memo1->SetText(u"short");
    Form->ComboBox1->SetItemIndex(Stored - 1);
    const std::string Bytes = OneLine(5u << 20);
    QApplication::clipboard()->setText(QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    const auto PasteStart = std::chrono::steady_clock::now();
    Qt6Memo(*Form)->paste();
    QApplication::processEvents();
    std::printf("paste of 5 MB without line breaks at version %d: %.3f s until the window is usable again\n", Stored,
                SecondsSince(PasteStart));
    Form->Memo1->SetText(u"short");
  }
  std::ofstream(Directory / "qrcode.ini", std::ios::binary) << "[QRCODE]\r\nVersion=39\r\n";
  {
    const double Before = PeakMegabytes();
    std::ofstream(Directory / "QRCodeTextTemp.txt", std::ios::binary) << OneLine(5u << 20);
    const auto Start = std::chrono::steady_clock::now();
    auto Form = OpenWindow();
    Form->Show();
    QApplication::processEvents();
    const double Seconds = SecondsSince(Start);
    std::printf(
        "start with a stored 5 MB one-line text, stored version 40: %.3f s to a painted window, peak memory +%.0f MB\n",
        Seconds, PeakMegabytes() - Before);
    // A paste of 1 MB without line breaks, into the window already open.
    auto* Memo = Qt6Memo(*Form);
    Form->Memo1->SetText(u"short");
    const std::string Bytes = OneLine(1u << 20);
    QApplication::clipboard()->setText(QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    const auto PasteStart = std::chrono::steady_clock::now();
    Memo->paste();
    QApplication::processEvents();
    std::printf("paste of 1 MB without line breaks: %.3f s until the window is usable again\n",
                SecondsSince(PasteStart));
  }
  std::filesystem::remove(Directory / "QRCodeTextTemp.txt");
  benchmark::Shutdown();
  std::filesystem::remove_all(Directory);
  return 0;
}
