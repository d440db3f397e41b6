// --read-cad against the stand-in CAD application with a batch drawing
// loaded: what automation serves reads as the DXF file reads, failures are
// said and nothing hangs.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDirectory.h"
#include "windows/FakeCadProcess.h"
#include "windows/ProcessRun.h"

namespace {

constexpr const wchar_t* ClassId = L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0031}";

struct TRun {
  int Status;
  std::string Out, Err;
};

TRun Cli(const std::vector<std::string>& Arguments) {
  std::istringstream In;
  std::ostringstream Out, Err;
  const int Status = RunCli(Arguments, In, Out, Err);
  return {Status, Out.str(), Err.str()};
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Out;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) Out.push_back(Line);
  return Out;
}

std::string Utf8(const std::filesystem::path& Path) {
  const std::u8string Text = Path.u8string();
  return std::string(Text.begin(), Text.end());
}

// --read's line for a file with its placements listed, as --read-cad
// gives it with them counted.
std::string Counted(const std::string& Line) {
  const std::size_t At = Line.find(",\"placements\":[");
  if (At == std::string::npos) return Line.substr(0, Line.size() - 1) + ",\"placed\":0}";
  std::size_t Count = 0;
  for (std::size_t I = At; I < Line.size(); ++I) Count += Line[I] == '{';
  return Line.substr(0, At) + ",\"placed\":" + std::to_string(Count) + "}";
}

// A dozen codes: Japanese names and texts, versions and levels mixed.
const char* const Batch =
    "name,text,level,version\n"
    "QR_会議室A,会議室 A-301 (2階),M,\n"
    "QR_設備_001,https://example.com/設備/001,H,\n"
    "QR_品番,品番 QR-42,L,5\n"
    "QR_URL,https://example.com/docs/manual.pdf,Q,\n"
    "QR_数字,0123456789012345678901234567890123456789,H,\n"
    "QR_英数,ABC-123 XYZ,M,2\n"
    "QR_長文,\"工事名: 新館改修工事, 工期 2026年4月〜2027年3月, 担当 技術部\",M,\n"
    "QR_記号,\"価格 ¥1,200\",Q,\n"
    "QR_v10,ACCESS-PANEL-10,L,10\n"
    "QR_かな,ひらがな と カタカナ,H,\n"
    "QR_mixed,Room 会議室 B-12,Q,4\n"
    "QR_last,終,L,\n";

class ReadCad : public ::testing::Test {
 protected:
  TTempDirectory Temp{"qrcode-read-cad"};
  void SetUp() override { RegisterProgId(L"BricscadApp.AcadApplication", ClassId); }
  void TearDown() override { UnregisterProgId(L"BricscadApp.AcadApplication"); }
  std::filesystem::path Drawing(const std::string& Geometry, const char* Codes = Batch) {
    const auto Input = Temp.Path() / "codes.csv";
    std::ofstream(Input, std::ios::binary) << Codes;
    const auto Output = Temp.Path() / ("図面_" + Geometry + ".dxf");
    const TRun Made = Cli({"--batch", Utf8(Input), "-f", "dxf", "--geometry", Geometry, "--background", "white",
                           "--layout", "4", "-o", Utf8(Output)});
    EXPECT_EQ(Made.Status, 0) << Made.Err;
    return Output;
  }
};

}  // namespace

// Rectangles here, modules below: every automation call crosses to
// another process (a millisecond each under Wine).
TEST_F(ReadCad, ABatchDrawingReadsThroughAutomationAsTheFileReads) {
  {
    const auto File = Drawing("rectangles");
    const TRun FromFile = Cli({"--read", Utf8(File), "-f", "info"});
    ASSERT_EQ(FromFile.Status, 0) << FromFile.Err;
    ASSERT_EQ(Lines(FromFile.Out).size(), 12u);
    const TFakeCadProcess Cad(ClassId, Temp.Path() / "cad.log", L"--drawing \"" + File.wstring() + L"\"");
    const TRun FromCad = Cli({"--read-cad", "BricsCAD", "-f", "info"});
    EXPECT_EQ(FromCad.Status, 0) << FromCad.Err;
    std::vector<std::string> Expected;
    for (const std::string& Line : Lines(FromFile.Out)) Expected.push_back(Counted(Line));
    EXPECT_EQ(Lines(FromCad.Out), Expected);
  }
}

// The program as the guide has users start it: its own process, where
// nobody has started COM for it.
TEST_F(ReadCad, TheRealProgramConnects) {
  const auto File = Drawing("modules", "name,text,level,version\nQR_会議室A,会議室 A-301,M,\nQR_c,C,H,\n");
  const TRun FromFile = Cli({"--read", Utf8(File), "-f", "info"});
  ASSERT_EQ(FromFile.Status, 0) << FromFile.Err;
  {
    const TFakeCadProcess Cad(ClassId, Temp.Path() / "cad.log", L"--drawing \"" + File.wstring() + L"\"");
    const TProcessRun Run = RunProgram(L"qrcode-cli.exe", L"--read-cad BricsCAD -f info", Temp.Path());
    EXPECT_EQ(Run.Status, 0u) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    std::vector<std::string> Expected;
    for (const std::string& Line : Lines(FromFile.Out)) Expected.push_back(Counted(Line));
    EXPECT_EQ(Lines(Run.Out), Expected);
    EXPECT_FALSE(Cad.Calls().empty());
  }
  // With nothing running: the application is not there, not COM unready.
  const TProcessRun Alone = RunProgram(L"qrcode-cli.exe", L"--read-cad BricsCAD", Temp.Path());
  EXPECT_EQ(Alone.Status, 2u);
  EXPECT_NE(Alone.Err.find("CAD アプリケーションが起動していません"), std::string::npos)
      << "[" << Alone.Err << "] out [" << Alone.Out << "]";
  EXPECT_NE(Alone.Err.find("0x800401E3"), std::string::npos) << Alone.Err;
}

// AutoCAD registered only under the short identifier its first release of
// a major version writes (AutoCAD.Application.25) is found there.
TEST_F(ReadCad, AutoCADUnderTheShortIdentifierOfItsVersion) {
  const auto File = Drawing("modules", "name,text\nQR_A,A\n");
  for (const wchar_t* ProgId : {L"AutoCAD.Application.25", L"AutoCAD.Application.24", L"AutoCAD.Application.26"}) {
    SCOPED_TRACE(Utf8(std::filesystem::path(ProgId)));
    RegisterProgId(ProgId, ClassId);
    {
      const TFakeCadProcess Cad(ClassId, Temp.Path() / "cad.log", L"--drawing \"" + File.wstring() + L"\"");
      const TProcessRun Run = RunProgram(L"qrcode-cli.exe", L"--read-cad AutoCAD -f info", Temp.Path());
      EXPECT_EQ(Run.Status, 0u) << Run.Err;
      EXPECT_NE(Run.Out.find("\"name\":\"QR_A\""), std::string::npos) << Run.Out;
    }
    UnregisterProgId(ProgId);
  }
}

TEST_F(ReadCad, TheTextFormAndFailures) {
  // Few small codes: every automation call crosses to another process.
  const auto File =
      Drawing("modules", "name,text,level,version\nQR_会議室A,会議室 A-301,M,\nQR_v10,V10,L,2\nQR_c,C,H,\n");
  {
    const TFakeCadProcess Cad(ClassId, Temp.Path() / "cad.log", L"--drawing \"" + File.wstring() + L"\"");
    const TRun Run = Cli({"--read-cad", "bricscad"});
    EXPECT_EQ(Run.Status, 0) << Run.Err;
    const std::vector<std::string> Text = Lines(Run.Out);
    ASSERT_EQ(Text.size(), 3u);
    // --read's line for the file, its placement line replaced by the count.
    const std::vector<std::string> FromFile = Lines(Cli({"--read", Utf8(File)}).Out);
    ASSERT_EQ(FromFile.size(), 6u);
    EXPECT_EQ(FromFile[1].rfind("\tat ", 0), 0u);
    EXPECT_EQ(Text[0], FromFile[0] + "\tplaced 1");
    EXPECT_NE(Text[0].find("\t会議室 A-301\t"), std::string::npos) << Text[0];
  }
  // A damaged block: half of one block's squares gone.
  std::ifstream In(File, std::ios::binary);
  std::string Dxf((std::istreambuf_iterator<char>(In)), {});
  In.close();
  const std::size_t Block = Dxf.find("QR_v10");
  const std::size_t Cut = Dxf.find("SOLID", Block + Dxf.substr(Block).size() / 30);
  const std::size_t Resume = Dxf.find("ENDBLK", Cut);
  const auto Damaged = Temp.Path() / "damaged.dxf";
  std::ofstream(Damaged, std::ios::binary) << Dxf.substr(0, Cut - 4) << Dxf.substr(Resume - 4);
  const auto Empty = Temp.Path() / "empty.dxf";
  std::ofstream(Empty, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

  struct TCase {
    const char* Why;
    std::wstring Options;  // empty: no application running
    int Status;
    std::size_t Lines;
    const char* Error;
  };
  const TCase Cases[] = {
      {"not running", L"", 2, 0, "BricsCAD (BricscadApp.AcadApplication) に接続できません"},
      {"no blocks", L"--drawing \"" + Empty.wstring() + L"\"", 0, 0, nullptr},
      {"a damaged block", L"--drawing \"" + Damaged.wstring() + L"\"", 2, 2, "damaged.dxf: block QR_v10: "},
      {"the application ends mid-read", L"--exit-at 100 --drawing \"" + File.wstring() + L"\"", 2, 0, "--read-cad: "},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    std::unique_ptr<TFakeCadProcess> Cad;
    if (!C.Options.empty()) Cad = std::make_unique<TFakeCadProcess>(ClassId, Temp.Path() / "cad.log", C.Options);
    const TRun Run = Cli({"--read-cad", "BricsCAD"});
    EXPECT_EQ(Run.Status, C.Status) << Run.Err;
    EXPECT_EQ(Lines(Run.Out).size(), C.Lines);
    if (C.Error) {
      EXPECT_NE(Run.Err.find(C.Error), std::string::npos) << Run.Err;
    }
  }
  // Every application of the table is a name; one without automation says
  // so; an unknown name lists the known ones.
  const struct {
    const char* Name;
    const char* Error;
  } Names[] = {
      {"AutoCAD", "AutoCAD (AutoCAD.Application) に接続できません: "},
      {"zwcad", "ZWCAD (ZWCAD.Application) に接続できません: "},
      {"AutoCAD LT", "AutoCAD LT cannot be reached from another program"},
      {"Rhino", "expected one of BricsCAD, ARES, DraftSight, AutoCAD, IJCAD, GstarCAD, ZWCAD"},
  };
  for (const auto& N : Names) {
    SCOPED_TRACE(N.Name);
    const TRun Run = Cli({"--read-cad", N.Name});
    EXPECT_EQ(Run.Status, 2);
    EXPECT_NE(Run.Err.find(N.Error), std::string::npos) << Run.Err;
  }
  // DraftSight registered and not running: its own advice, once, its lines
  // as lines (no escaped line break).
  RegisterProgId(L"DraftSight_AC_X.AcadApplication", ClassId);
  const TRun Hidden = Cli({"--read-cad", "DraftSight"});
  EXPECT_EQ(Hidden.Status, 2);
  EXPECT_EQ(Hidden.Err.find("\\n"), std::string::npos) << Hidden.Err;
  EXPECT_EQ(Lines(Hidden.Err).size(), 2u) << Hidden.Err;
  EXPECT_NE(Hidden.Err.find("0x800401E3"), std::string::npos) << Hidden.Err;
  EXPECT_NE(Hidden.Err.find("起動し直して"), std::string::npos) << Hidden.Err;
  EXPECT_EQ(Hidden.Err.find("起動し直して"), Hidden.Err.rfind("起動し直して")) << Hidden.Err;
}

TEST_F(ReadCad, AFewCallsPerSquare) {
  const auto File = Drawing("modules", "name,text,level,version\nA,CODE A,M,2\nB,CODE B,Q,2\n");
  const TFakeCadProcess Cad(ClassId, Temp.Path() / "cad.log", L"--drawing \"" + File.wstring() + L"\"");
  ASSERT_EQ(Cli({"--read-cad", "BricsCAD"}).Status, 0);
  std::size_t Squares = 0;
  for (const std::string& Call : Cad.Calls())
    if (Call.rfind("Entity.Coordinates", 0) == 0) ++Squares;
  // The item, its type and its corners; names looked up once per collection.
  EXPECT_LE(Cad.Calls(true).size(), 3 * Squares + 100) << Squares << " squares";
}
