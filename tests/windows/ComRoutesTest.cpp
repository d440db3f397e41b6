// The three insertion routes through the real COM path: the program
// identifier looked up in the registry, the running object found in the
// running object table, every member called late-bound in the stand-in
// CAD application, which runs as a process of its own.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/words/Catalogue.h"
#include "cad/Routes.h"
#include "cad/CadServices.h"
#include "cad/WindowCalls.h"
#include "drawing/Outlines.h"
#include "drawing/SquareSymbols.h"
#include "drawing/SymbolCollector.h"
#include "qrcode/QRCodeSymbol.h"
#include "support/TempDirectory.h"
#include "text/TextCodec.h"
#include "windows/FakeCadProcess.h"

namespace {

struct TTarget {
  const char16_t* ProgId;
  const wchar_t* ClassId;
};
const TTarget Bricscad{u"BricscadApp.AcadApplication", L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0001}"};
const TTarget Ares{u"PCAD_AC_X.AcadApplication", L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0002}"};
const TTarget Draft{u"DraftSight_AC_X.AcadApplication", L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0003}"};

std::wstring Wide(const char16_t* Text) { return std::wstring(reinterpret_cast<const wchar_t*>(Text)); }

// The window as the routes read it: version 1, level M, "HELLO", scale 2.5.
class TTestWindow : public TRouteWindow {
 public:
  std::filesystem::path Directory;
  std::u16string ProgId;
  std::filesystem::path ExecutableDirectory() override { return Directory; }
  std::u16string BlockName() override { return u"QR_HELLO"; }
  std::u16string ScaleText() override { return u"2.5"; }
  char16_t DecimalSeparator() override { return u'.'; }
  std::u16string VersionText() override { return u"1"; }
  int LevelIndex() override { return 1; }
  std::u16string Data() override { return u"HELLO"; }
  std::u16string TargetProgId() override { return ProgId; }
  void Preview() override {}
  void PrepareProgress(std::int32_t) override {}
  void ColumnDone(std::int32_t, std::int32_t) override {}
  void ResetProgress() override {}
  // The user's answer to a question, and what the route asked and said.
  bool Answer = false;
  std::vector<std::string> Questions, Notes;
  bool AskYesNo(const TSaid& Question) override {
    Questions.push_back(Say(Question, TLanguage::Japanese));
    return Answer;
  }
  void Inform(const TSaid& Note) override { Notes.push_back(Say(Note, TLanguage::Japanese)); }
  std::u16string Words(const TSaid& Said) override { return SayWide(Said, TLanguage::Japanese); }
};

std::string Utf8(const std::filesystem::path& Path) {
  const std::u8string Text = Path.u8string();
  return std::string(Text.begin(), Text.end());
}

// Backslashes doubled, as inside an AutoLISP string.
std::string Doubled(const std::string& Text) {
  std::string Out;
  for (char C : Text) {
    if (C == '\\') Out += '\\';
    Out += C;
  }
  return Out;
}

std::vector<std::string> Without(std::vector<std::string> Lines, const std::string& Prefix) {
  std::erase_if(Lines, [&](const std::string& Line) { return Line.starts_with(Prefix); });
  return Lines;
}

const std::vector<std::string> HandOver = {"Document.SendCommand call \"copybase 0,0 last\r\r\"",
                                           "Document.SendCommand call \"erase last\r\r\"",
                                           "Document.SendCommand call \"pasteclip\r\"", "Application.HWND get"};

class ComRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const TTarget* T : {&Bricscad, &Ares, &Draft}) RegisterProgId(Wide(T->ProgId), T->ClassId);
    Window.Directory = Temp.Path();
  }
  TTempDirectory Temp{"qrcode-com"};
  TTestWindow Window;
  std::filesystem::path Log(const char* Name) const { return Temp.Path() / Name; }
};

}  // namespace

TEST_F(ComRoutes, ScriptRouteSendsTheLoadCommandToEachApplication) {
  for (const TTarget* T : {&Bricscad, &Ares, &Draft}) {
    SCOPED_TRACE(UTF16ToUTF8(T->ProgId));
    // Minimised at the start: the route restores the window.
    const TFakeCadProcess Cad(T->ClassId, Log("script.log"), L"--iconic");
    Window.ProgId = T->ProgId;
    RunScriptRoute(Window, PlatformCadServices());
    const std::string Script = Doubled(Utf8(Temp.Path() / "makeQRCode.lsp"));
    // The drawing first, and whether it trusts the folder (this one has no
    // such variable), then the window to the front and the hand-over.
    const std::vector<std::string> Expected = {"Application.ActiveDocument get",
                                               "Document.GetVariable call \"SECURELOAD\"", "Application.HWND get",
                                               "Document.SendCommand call \"(load \"" + Script + "\")(princ)\r\""};
    EXPECT_EQ(Without(Cad.Calls(), "Window."), Expected);
    const HWND CadWindow = FindWindowW(L"QrcodeFakeCad", nullptr);
    ASSERT_NE(CadWindow, nullptr);
    EXPECT_FALSE(IsIconic(CadWindow)) << "restored";
    const std::vector<std::string> Calls = Cad.Calls();
    // In front after the route, so the Escape key reached it, down then up.
    const auto Down = std::find(Calls.begin(), Calls.end(), "Window.Escape down");
    EXPECT_NE(Down, Calls.end());
    EXPECT_NE(std::find(Down, Calls.end(), "Window.Escape up"), Calls.end());
  }
}

// A stand-in that asks before loading a script from an untrusted folder
// (SECURELOAD 1): the route offers the folder; a yes adds it to
// TRUSTEDPATHS through SetVariable; one that refuses the change gets a note
// saying where to add it by hand.
TEST_F(ComRoutes, AnUntrustedScriptFolderIsOfferedToTheApplication) {
  for (const bool Refuses : {false, true}) {
    SCOPED_TRACE(Refuses ? "refuses" : "takes it");
    std::wstring Options = L"--secureload 1 --trustedpaths \"C:\\Fonts\"";
    if (Refuses) Options += L" --refuse-set";
    const TFakeCadProcess Cad(Bricscad.ClassId, Log("trust.log"), Options);
    Window.ProgId = Bricscad.ProgId;
    Window.Answer = true;
    Window.Questions.clear();
    Window.Notes.clear();
    RunScriptRoute(Window, PlatformCadServices());
    ASSERT_EQ(Window.Questions.size(), 1u);
    EXPECT_NE(Window.Questions[0].find("SECURELOAD=1"), std::string::npos) << Window.Questions[0];
    EXPECT_NE(Window.Questions[0].find(Utf8(Temp.Path())), std::string::npos) << Window.Questions[0];
    EXPECT_EQ(Window.Notes.size(), Refuses ? 1u : 0u);
    const std::vector<std::string> Calls = Without(Cad.Calls(), "Window.");
    const std::string Set = "Document.SetVariable call \"TRUSTEDPATHS\" \"C:\\Fonts;" + Utf8(Temp.Path()) + "\"";
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), Set), Calls.end());
    EXPECT_EQ(std::count_if(Calls.begin(), Calls.end(),
                            [](const std::string& Call) { return Call.find("SECURELOAD\" ") != std::string::npos; }),
              0)
        << "SECURELOAD is never set";
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back().rfind("Document.SendCommand call \"(load ", 0), 0u) << Calls.back();
  }
}

// IJCAD's SendCommand returns only once the user has placed the block:
// the route returns at once and the command goes from a thread of its own,
// through COM as the window's does; a second insertion meanwhile is
// refused, and once the stand-in is released the next one goes.
TEST_F(ComRoutes, AHandOverThatWaitsRunsBesideTheWindow) {
  const std::wstring IjcadClass = L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0004}";
  RegisterProgId(L"Gcad.Application", IjcadClass);
  const auto Release = Temp.Path() / "placed";
  const TFakeCadProcess Cad(IjcadClass, Log("ijcad.log"), L"--send-waits \"" + Release.wstring() + L"\"");
  const TCadServices Services = PlatformCadServices();
  Window.ProgId = u"Gcad.Application";
  RunScriptRoute(Window, Services);
  const auto Until = [](const std::function<bool()>& Done) {
    for (int I = 0; I < 2000 && !Done(); ++I) Sleep(5);
    return Done();
  };
  const auto Sent = [&] {
    const std::vector<std::string> Calls = Cad.Calls();
    return std::count_if(Calls.begin(), Calls.end(),
                         [](const std::string& C) { return C.starts_with("Document.SendCommand call"); });
  };
  ASSERT_TRUE(Until([&] { return Sent() == 1; })) << "the command was not sent";
  EXPECT_TRUE(Services.HandOver->Busy());
  EXPECT_THROW(RunScriptRoute(Window, Services), EHandOverBusy);
  std::ofstream(Release) << "";
  ASSERT_TRUE(Until([&] { return !Services.HandOver->Busy(); }));
  RunScriptRoute(Window, Services);
  EXPECT_TRUE(Until([&] { return Sent() == 2 && !Services.HandOver->Busy(); }));
}

TEST_F(ComRoutes, DxfRouteInsertsTheFileAndHandsItOver) {
  const TFakeCadProcess Cad(Ares.ClassId, Log("dxf.log"));
  Window.ProgId = Ares.ProgId;
  RunDxfRoute(Window, PlatformCadServices());
  std::vector<std::string> Expected = {
      "Application.HWND get",
      "Application.ActiveDocument get",
      "Document.ModelSpace get",
      "ModelSpace.Count get",
      "ModelSpace.InsertBlock call (0,0,0) &\"" + Utf8(Temp.Path() / "QR_HELLO.dxf") + "\" &2.5 &2.5 &2.5 0 <omitted>",
      "ModelSpace.Count get"};
  Expected.insert(Expected.end(), HandOver.begin(), HandOver.end());
  EXPECT_EQ(Without(Cad.Calls(), "Window."), Expected);
}

TEST_F(ComRoutes, SolidRouteBuildsTheBlockCallByCall) {
  const TFakeCadProcess Cad(Bricscad.ClassId, Log("solid.log"));
  Window.ProgId = Bricscad.ProgId;
  RunSolidRoute(Window, PlatformCadServices());

  // The squares the route added after the background, as the stand-in
  // logged them; they must read back as the symbol asked for.
  const std::string Background = "Block.AddSolid call (0,0,0) (29,0,0) (0,-29,0) (29,-29,0)";
  std::vector<std::string> Squares;
  std::vector<TDrawnRect> Rects;
  for (const std::string& Call : Without(Cad.Calls(), "Window.")) {
    if (!Call.starts_with("Block.AddSolid call (") || Call == Background) continue;
    Squares.push_back(Call);
    std::string Numbers = Call.substr(std::string("Block.AddSolid call ").size());
    std::replace_if(
        Numbers.begin(), Numbers.end(), [](char C) { return C == '(' || C == ')' || C == ','; }, ' ');
    std::istringstream In(Numbers);
    double X[4], Y[4], Z;
    for (int I = 0; I < 4; ++I) In >> X[I] >> Y[I] >> Z;
    ASSERT_FALSE(In.fail()) << Call;
    const std::optional<TDrawnRect> R = RectOfCorners(X, Y);
    ASSERT_TRUE(R) << Call;
    EXPECT_EQ(R->Right - R->Left, 1) << Call;
    EXPECT_EQ(R->Top - R->Bottom, 1) << Call;
    Rects.push_back(*R);
  }
  const TSquareRead Back = ReadSquareSymbols(Rects);
  ASSERT_EQ(Back.Symbols.size(), 1u);
  EXPECT_EQ(Back.Symbols[0].Reading.Bytes, "HELLO");
  EXPECT_EQ(Back.Symbols[0].Reading.Version, 1);
  EXPECT_EQ(Back.Symbols[0].Reading.Level, ecoM);
  ASSERT_FALSE(Squares.empty());

  std::vector<std::string> Expected = {
      "Application.HWND get",
      "Application.ActiveDocument get",
      "Document.Utility get",
      "Utility.Prompt call \"しばらくお待ちください. QRCODE ブロックを鋭意作成中... \"",
      "Document.ModelSpace get",
      "Document.Blocks get",
      "Blocks.Add call (0,0,0) \"QR_HELLO\"",
      "Application.GetInterfaceObject call \"BricscadDb.AcadAcCmColor\"",
      Background,
      "Color.SetRGB call 255 255 255",
      "Entity.TrueColor put <Color>"};
  for (const std::string& Square : Squares) {
    Expected.push_back(Square);
    Expected.push_back("Color.SetRGB call 0 0 0");
    Expected.push_back("Entity.TrueColor put <Color>");
  }
  Expected.insert(Expected.end(), {"ModelSpace.Count get",
                                   "ModelSpace.InsertBlock call (0,0,0) &\"QR_HELLO\" &2.5 &2.5 &2.5 0 <omitted>",
                                   "ModelSpace.Count get"});
  Expected.insert(Expected.end(), HandOver.begin(), HandOver.end());
  EXPECT_EQ(Without(Cad.Calls(), "Window."), Expected);

  // Each member's DISPID is asked once per object: once for the block's
  // AddSolid, once for each entity's TrueColor.
  const std::vector<std::string> All = Cad.Calls(true);
  EXPECT_EQ(std::count(All.begin(), All.end(), "? Block.AddSolid"), 1);
  EXPECT_EQ(std::count(All.begin(), All.end(), "? Color.SetRGB"), 1);
  EXPECT_EQ(std::count(All.begin(), All.end(), "? Entity.TrueColor"), static_cast<long>(Squares.size() + 1));
}

// One hatch: its loops as closed polylines appended and deleted, through
// the same late-bound calls as the squares.
TEST_F(ComRoutes, SolidRouteDrawsAHatch) {
  const TFakeCadProcess Cad(Bricscad.ClassId, Log("hatch.log"));
  class THatchWindow : public TTestWindow {
   public:
    TBlockStyle BlockStyle() override { return {false, TBlockGeometry::Hatch}; }
  } Hatching;
  Hatching.Directory = Window.Directory;
  Hatching.ProgId = Bricscad.ProgId;
  RunSolidRoute(Hatching, PlatformCadServices());

  const TForcedVersionScope Forced(1);
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"HELLO");
  Symbol.SetErrorCorrectionOrdinal(ecoM);
  std::vector<std::string> Expected = {"Block.AddHatch call 0 \"SOLID\" True"};
  for (const bool Holes : {false, true})
    for (const TOutline& Loop : SymbolOutlines(Symbol)) {
      if (Loop.Hole != Holes) continue;
      std::string Vertices;
      for (const TOutlineCorner& C : Loop.Corners)
        Vertices += (Vertices.empty() ? "" : ",") + std::to_string(C.Column) + "," + std::to_string(-C.Row);
      Expected.push_back("Block.AddLightWeightPolyline call (" + Vertices + ")");
      Expected.push_back("Entity.Closed put True");
      Expected.push_back(std::string("Entity.") + (Holes ? "AppendInnerLoop" : "AppendOuterLoop") +
                         " call [1 objects]");
      Expected.push_back("Entity.Delete call");
    }
  Expected.insert(Expected.end(), {"Entity.Evaluate call", "Color.SetRGB call 0 0 0", "Entity.TrueColor put <Color>"});
  const std::vector<std::string> Calls = Without(Cad.Calls(), "Window.");
  const auto First = std::find(Calls.begin(), Calls.end(), Expected.front());
  ASSERT_NE(First, Calls.end());
  ASSERT_GE(Calls.end() - First, static_cast<std::ptrdiff_t>(Expected.size()));
  EXPECT_EQ(std::vector<std::string>(First, First + static_cast<std::ptrdiff_t>(Expected.size())), Expected);
  EXPECT_EQ(
      std::count_if(Calls.begin(), Calls.end(), [](const std::string& C) { return C.starts_with("Block.AddSolid"); }),
      0);
}

TEST_F(ComRoutes, ApplicationThatCannotBeReached) {
  struct TCase {
    const char* Why;
    bool Registered;
    const char* Code;
    const char* Meaning;  // what the code means for the user
  };
  for (const TCase& C : {TCase{"not registered", false, "0x800401F3", "インストールされていません"},
                         TCase{"not running", true, "0x800401E3", "起動していません"}}) {
    SCOPED_TRACE(C.Why);
    if (!C.Registered) UnregisterProgId(Wide(Draft.ProgId));
    Window.ProgId = Draft.ProgId;
    try {
      RunScriptRoute(Window, PlatformCadServices());
      ADD_FAILURE() << "no error";
    } catch (const EOleError& Error) {
      const std::string Message = Explained(Error, TLanguage::Japanese);
      EXPECT_NE(Message.find("DraftSight (DraftSight_AC_X.AcadApplication) に接続できません: "), std::string::npos)
          << Message;
      EXPECT_NE(Message.find(C.Code), std::string::npos) << Message;
      EXPECT_NE(Message.find(C.Meaning), std::string::npos) << Message;
      EXPECT_NE(Message.find("makeQRCode.lsp"), std::string::npos) << "how to load it by hand: " << Message;
    }
    RegisterProgId(Wide(Draft.ProgId), Draft.ClassId);
  }
  // The solid route asks for the chosen application first: not running,
  // nothing happens; not registered, the lookup's error.
  Window.ProgId = Ares.ProgId;
  EXPECT_NO_THROW(RunSolidRoute(Window, PlatformCadServices()));
  UnregisterProgId(Wide(Ares.ProgId));
  EXPECT_THROW(RunSolidRoute(Window, PlatformCadServices()), EOleError);
  RegisterProgId(Wide(Ares.ProgId), Ares.ClassId);
}

TEST_F(ComRoutes, ApplicationFailingAtACallEndsTheRouteSilently) {
  struct TCase {
    const char* Why;
    const wchar_t* Options;
    std::size_t Logged;  // calls that reach the log before the route ends
  };
  // Calls of the solid route: 8 before the first AddSolid, then 3 per square.
  const TCase Cases[] = {
      {"ActiveDocument fails", L"--fail-at 2", 2},
      {"the fifth square fails", L"--fail-at 21", 21},
      {"the application ends at the fifth square", L"--exit-at 21", 21},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const TFakeCadProcess Cad(Bricscad.ClassId, Log("fail.log"), C.Options);
    Window.ProgId = Bricscad.ProgId;
    EXPECT_NO_THROW(RunSolidRoute(Window, PlatformCadServices()));
    const std::vector<std::string> Calls = Without(Cad.Calls(), "Window.");
    ASSERT_EQ(Calls.size(), C.Logged);
    EXPECT_TRUE(Calls.back().starts_with("FAIL ") || Calls.back().starts_with("EXIT ")) << Calls.back();
    for (const std::string& Call : Calls) EXPECT_EQ(Call.find("InsertBlock"), std::string::npos) << "nothing inserted";
    if (std::wstring(C.Options).starts_with(L"--exit")) {
      EXPECT_EQ(Cad.WaitForExit(10000), 3u);
    }
  }
}

TEST_F(ComRoutes, InsertionThatAddsNothingSendsNoCommand) {
  const TFakeCadProcess Cad(Ares.ClassId, Log("noinsert.log"), L"--no-insert");
  Window.ProgId = Ares.ProgId;
  RunDxfRoute(Window, PlatformCadServices());
  const std::vector<std::string> Calls = Cad.Calls();
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(Calls.back(), "ModelSpace.Count get");
}
