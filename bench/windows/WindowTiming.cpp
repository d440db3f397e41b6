// The window on native Windows controls: how long the preview of a
// version-40 text takes against one encoding of the same text, and how
// long qrcode.exe takes from its start to a painted preview.
// Run under Wine on a display: scripts/wine-run.sh build-windows/bin/window_timing.exe

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../MedianTime.h"
#include "app/Form77.h"
#include "app/controls/Dialogs.h"
#include "app/controls/win32/Win32Form.h"
#include "platform/ExecutablePath.h"
#include "qrcode/Encoder.h"
#include "qrcode/QRCode.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point Start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
}

}  // namespace

namespace {

// Errors on standard output; no other box.
class TPrintedErrors : public TNoDialogs {
 public:
  void ReportError(const std::string& Message) override { std::printf("error: %s\n", Message.c_str()); }
};

}  // namespace

int main() {
  const auto Errors = std::make_shared<TPrintedErrors>();
  const std::filesystem::path Directory = std::filesystem::temp_directory_path() / "qrcode-window-timing";
  std::filesystem::remove_all(Directory);
  std::filesystem::create_directories(Directory);
  // 2,300 bytes: version 40 at level M, stored for the start.
  std::ofstream(Directory / "QRCodeTextTemp.txt", std::ios::binary) << std::string(2300, 'q');
  std::ofstream(Directory / "qrcode.ini", std::ios::binary) << "[QRCODE]\r\nVersion=39\r\nErrorLevel=1\r\n";

  {
    // In this process: from nothing to a painted preview, then the preview again and again.
    const auto Start = TClock::now();
    auto Backend =
        std::make_unique<TWin32Form>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight, Errors);
    TWin32Form& Window = *Backend;
    TForm77 Form(std::move(Backend), Directory / "qrcode.exe");
    Form.Show();
    UpdateWindow(Window.ControlHandle("Image1"));
    const double FirstPaint = Milliseconds(Start);
    std::printf("window made, shown and its version-%d preview painted: %.1f ms\n", ForcedVersionNumber, FirstPaint);

    // As on Linux: 1,200 bytes at level H (version 40), the click against
    // one encoding; the paint comes with the next round of messages.
    std::u16string Level40H;
    for (int I = 0; I < 1200; ++I) Level40H.push_back(static_cast<char16_t>(u'a' + (I * 7919) % 26));
    Form.ComboBox2->SetItemIndex(3);
    Form.ComboBox1->SetItemIndex(39);
    Form.Memo1->SetText(Level40H);
    const double Preview = MedianMilliseconds(51, [&] {
      Form.ComboBox1->SetItemIndex(39);
      Form.Button1Click(&Form);
    });
    const double Painted = MedianMilliseconds(51, [&] {
      Form.ComboBox1->SetItemIndex(39);
      Form.Button1Click(&Form);
      UpdateWindow(Window.ControlHandle("Image1"));
    });
    TErrorCorrectionLevel Level;
    Level.SetOrdinal(ecoH);
    const double Encode = MedianMilliseconds(51, [&] {
      const TForcedVersionScope Forced(40);
      TEncoder Encoder;
      TQRCode Record;
      Encoder.Encode(Level40H, 0, Level, Record);
    });
    std::printf("Button1Click / Encode (version 40, level H): %.2f (%.2f ms against %.2f ms, medians of 51)\n",
                Preview / Encode, Preview, Encode);
    std::printf("with the picture painted at once: %.2f ms, %.2f x the encoding\n", Painted, Painted / Encode);
  }

  // A 5 MB line of letters, made once for the measurements below.
  std::string Big(5u << 20, 'a');
  for (std::size_t I = 0; I < Big.size(); ++I) Big[I] = static_cast<char>('a' + (I * 7919) % 26);
  {
    // The bare control, for comparison: a multi-line edit control that does
    // not wrap, given the same 5 MB line. What the window takes beyond this
    // is the program's own.
    const std::wstring Wide(Big.begin(), Big.end());
    const HWND Top = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                     nullptr, nullptr, nullptr);
    const auto Start = TClock::now();
    const HWND Bare =
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, 0, 0, 500,
                        300, Top, nullptr, nullptr, nullptr);
    SendMessageW(Bare, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    SetWindowTextW(Bare, Wide.c_str());
    UpdateWindow(Top);
    std::printf("the bare edit control, unwrapped, given the 5 MB line: %.0f ms\n", Milliseconds(Start));
    DestroyWindow(Top);
  }

  // A stored 5 MB text of one line, from the stored versions 1, 10 and 40:
  // from nothing to a painted window, then a paste of 5 MB.
  for (const int Stored : {1, 10, 40}) {
    std::ofstream(Directory / "QRCodeTextTemp.txt", std::ios::binary) << Big;
    std::ofstream(Directory / "qrcode.ini", std::ios::binary) << "[QRCODE]\r\nVersion=" << Stored - 1 << "\r\n";
    const auto Start = TClock::now();
    auto Backend =
        std::make_unique<TWin32Form>(FormDesign.ClientWidth, FormDesign.ClientHeight, FormDesign.FontHeight, Errors);
    TWin32Form& Window = *Backend;
    TForm77 Form(std::move(Backend), Directory / "qrcode.exe");
    Form.Show();
    UpdateWindow(Window.ControlHandle("Image1"));
    std::printf("start with a stored 5 MB one-line text, stored version %d: %.0f ms to a painted window\n", Stored,
                Milliseconds(Start));
    std::fflush(stdout);
    Form.Memo1->SetText(u"short");
    Form.ComboBox1->SetItemIndex(Stored - 1);
    const std::u16string Paste(Big.begin(), Big.end());
    const auto PasteStart = TClock::now();
    Form.Memo1->SetText(Paste);
    UpdateWindow(Window.ControlHandle("Image1"));
    std::printf("5 MB set into the memo at version %d: %.0f ms until the window is usable again\n", Stored,
                Milliseconds(PasteStart));
    std::fflush(stdout);
    Form.Memo1->SetText(u"short");
  }
  std::ofstream(Directory / "QRCodeTextTemp.txt", std::ios::binary) << std::string(2300, 'q');
  std::ofstream(Directory / "qrcode.ini", std::ios::binary) << "[QRCODE]\r\nVersion=39\r\nErrorLevel=1\r\n";

  // The program itself, started as a user starts it, until its window is
  // shown and answers (its first preview is painted before it reads input).
  std::filesystem::copy_file(ExecutablePath().parent_path() / "qrcode.exe", Directory / "qrcode.exe",
                             std::filesystem::copy_options::overwrite_existing);
  std::vector<double> Starts;
  for (int Run = 0; Run < 5; ++Run) {
    const std::wstring Program = (Directory / "qrcode.exe").wstring();
    std::wstring Command = L"\"" + Program + L"\"";
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Process{};
    const auto Start = TClock::now();
    if (!CreateProcessW(Program.c_str(), Command.data(), nullptr, nullptr, FALSE, 0, nullptr, Directory.c_str(),
                        &Startup, &Process))
      return 1;
    HWND Found = nullptr;
    while (!Found && Milliseconds(Start) < 30000) {
      for (HWND W = FindWindowW(L"QRCODE.TForm77", nullptr); W;
           W = FindWindowExW(nullptr, W, L"QRCODE.TForm77", nullptr)) {
        DWORD Owner = 0;
        GetWindowThreadProcessId(W, &Owner);
        if (Owner == Process.dwProcessId && IsWindowVisible(W)) Found = W;
      }
      if (!Found) Sleep(1);
    }
    DWORD_PTR Answer = 0;
    SendMessageTimeoutW(Found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &Answer);
    Starts.push_back(Milliseconds(Start));
    PostMessageW(Found, WM_CLOSE, 0, 0);
    WaitForSingleObject(Process.hProcess, 10000);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
  }
  std::sort(Starts.begin(), Starts.end());
  std::printf("qrcode.exe start to a shown, answering window with its version-40 preview: %.0f ms median of 5\n",
              Starts[Starts.size() / 2]);
  std::filesystem::remove_all(Directory);
  return 0;
}
