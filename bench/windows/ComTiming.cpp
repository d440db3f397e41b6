// How fast the COM path is, against the stand-in CAD application in its own
// process: late-bound calls per second (the DISPID asked once), and the
// solid route for a version-10 symbol, whole (its fixed waits included);
// the open drawing read back, 50 codes of version 10.
// Run under Wine: scripts/wine-run.sh build-windows/bin/com_timing.exe
// With DXF files as arguments it reads each of them instead, as the open
// drawing (bench/make_cad_drawings.py makes an office drawing and a floor
// plan full of furniture): its symbols, calls and time.

#include <objbase.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <fstream>

#include "app/words/Catalogue.h"
#include "cad/Automation.h"
#include "cad/CadServices.h"
#include "cad/DrawingWalk.h"
#include "cad/Routes.h"
#include "cad/VariantPoint.h"
#include "platform/ExecutablePath.h"
#include "qrcode/QRCodeSymbol.h"
#include "windows/FakeCadProcess.h"

namespace {

constexpr const wchar_t* ClassId = L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0001}";

class TWindow : public TRouteWindow {
 public:
  std::filesystem::path Directory;
  std::filesystem::path ExecutableDirectory() override { return Directory; }
  std::u16string BlockName() override { return u"QR_TIMING"; }
  std::u16string ScaleText() override { return u"1"; }
  char16_t DecimalSeparator() override { return u'.'; }
  std::u16string VersionText() override { return u"10"; }
  int LevelIndex() override { return 1; }
  std::u16string Data() override { return u"https://example.com/qrcode/timing/a-text-long-enough-for-version-ten"; }
  std::u16string TargetProgId() override { return u"BricscadApp.AcadApplication"; }
  void Preview() override {}
  void PrepareProgress(std::int32_t) override {}
  void ColumnDone(std::int32_t, std::int32_t) override {}
  void ResetProgress() override {}
  std::u16string Words(const TSaid& Said) override { return SayWide(Said); }
};

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// Dxf served as the open drawing and read back: symbols, problems, squares
// read, calls and name lookups, seconds.
void ReadBack(const std::filesystem::path& Dxf, const char* Label) {
  const TFakeCadProcess Cad(ClassId, std::filesystem::temp_directory_path() / "qrcode-com-timing-read.log",
                            L"--drawing \"" + Dxf.wstring() + L"\"");
  const auto Start = std::chrono::steady_clock::now();
  const TOpenDrawing Drawing = ReadOpenDrawing(
      *GetCadApplication(*PlatformAutomationLookup(), u"BricscadApp.AcadApplication")->ActiveDocument());
  const double Whole = Seconds(Start);
  std::size_t Squares = 0;
  for (const std::string& Call : Cad.Calls())
    if (Call.rfind("Entity.Coordinates", 0) == 0) ++Squares;
  const std::size_t Calls = Cad.Calls().size(), Lookups = Cad.Calls(true).size() - Calls;
  std::printf(
      "%s: %zu symbols, %zu problems, %zu squares read, %zu calls and %zu name lookups (%.2f per square), %.1f s\n",
      Label, Drawing.Read.Symbols.size(), Drawing.Read.Problems.size(), Squares, Calls, Lookups,
      static_cast<double>(Calls + Lookups) / static_cast<double>(Squares ? Squares : 1), Whole);
}

}  // namespace

int main(int argc, char** argv) {
  CoInitialize(nullptr);
  const std::filesystem::path Directory = std::filesystem::temp_directory_path() / "qrcode-com-timing";
  std::filesystem::create_directories(Directory);
  RegisterProgId(L"BricscadApp.AcadApplication", ClassId);
  if (argc > 1) {
    for (int I = 1; I < argc; ++I) ReadBack(argv[I], std::filesystem::path(argv[I]).filename().string().c_str());
    CoUninitialize();
    return 0;
  }
  {
    const TFakeCadProcess Cad(ClassId, Directory / "calls.log");
    const std::shared_ptr<IAcadApplication> Application =
        GetCadApplication(*PlatformAutomationLookup(), u"BricscadApp.AcadApplication");
    const std::shared_ptr<IAcadModelSpace> ModelSpace = Application->ActiveDocument()->ModelSpace();
    const std::shared_ptr<IAcadBlock> Block =
        Application->ActiveDocument()->Blocks()->Add(Point3DToVariant({0, 0, 0}), u"QR_RATE");
    constexpr int Calls = 2000;
    auto Start = std::chrono::steady_clock::now();
    for (int I = 0; I < Calls; ++I) ModelSpace->Count();
    const double CountSeconds = Seconds(Start);
    Start = std::chrono::steady_clock::now();
    for (int I = 0; I < Calls; ++I)
      Block->AddSolid(Point3DToVariant({0, 0, 0}), Point3DToVariant({1, 0, 0}), Point3DToVariant({0, -1, 0}),
                      Point3DToVariant({1, -1, 0}));
    const double SolidSeconds = Seconds(Start);
    std::printf("Count (no arguments):        %6.0f calls/s (%.3f ms each)\n", Calls / CountSeconds,
                1000 * CountSeconds / Calls);
    std::printf("AddSolid (four point arrays): %6.0f calls/s (%.3f ms each)\n", Calls / SolidSeconds,
                1000 * SolidSeconds / Calls);
  }
  {
    const TFakeCadProcess Cad(ClassId, Directory / "route.log");
    TWindow Window;
    Window.Directory = Directory;
    const auto Start = std::chrono::steady_clock::now();
    RunSolidRoute(Window, PlatformCadServices());
    const double Whole = Seconds(Start);
    std::printf("solid route, version 10: %.2f s whole, %zu calls\n", Whole, Cad.Calls().size());
  }
  {
    // The drawing open in the application read back: 50 codes of version 10
    // from a batch DXF the command line makes.
    const std::filesystem::path Csv = Directory / "fifty.csv", Dxf = Directory / "fifty.dxf";
    {
      std::ofstream Out(Csv, std::ios::binary);
      Out << "name,text,level,version\n";
      for (int I = 0; I < 50; ++I) Out << "QR_" << I << ",CODE " << I << ",M,10\n";
    }
    const std::filesystem::path Cli = ExecutablePath().parent_path() / "qrcode-cli.exe";
    const std::wstring Command = L"\"" + Cli.wstring() + L"\" --batch \"" + Csv.wstring() +
                                 L"\" -f dxf --layout 10 -o \"" + Dxf.wstring() + L"\"";
    if (_wsystem((L"\"" + Command + L"\"").c_str()) != 0) {
      std::printf("the batch drawing could not be made\n");
      return 1;
    }
    ReadBack(Dxf, "read back, 50 codes of version 10");
  }
  std::filesystem::remove_all(Directory);
  CoUninitialize();
  return 0;
}
