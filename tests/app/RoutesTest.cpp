// The three insertion routes, driven through the window, against recording
// fake CAD applications.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "FakeCad.h"
#include "app/words/Catalogue.h"
#include "cad/ScriptTrust.h"
#include "WindowFixture.h"
#include "drawing/BlockDxf.h"
#include "drawing/BlockScript.h"
#include "drawing/DrawingReader.h"
#include "drawing/LineFile.h"
#include "drawing/Outlines.h"
#include "drawing/ScaleText.h"

namespace {

const std::u16string Bricscad = u"BricscadApp.AcadApplication";
const std::u16string Ares = u"PCAD_AC_X.AcadApplication";
const std::u16string Draft = u"DraftSight_AC_X.AcadApplication";

class RouteTest : public WindowTest {
 protected:
  std::shared_ptr<TCadLog> Log = std::make_shared<TCadLog>();
  TFakeLookup* Lookup = nullptr;
  TFakeWindowCalls* Calls = nullptr;

  void SetUp() override {
    WindowTest::SetUp();
    auto NewLookup = std::make_unique<TFakeLookup>();
    Lookup = NewLookup.get();
    Cad.Lookup = std::move(NewLookup);
    auto NewCalls = std::make_unique<TFakeWindowCalls>(Log);
    Calls = NewCalls.get();
    Cad.Calls = std::move(NewCalls);
  }
  std::shared_ptr<TFakeCad> Run(const std::u16string& ProgId, const std::string& Name) {
    auto App = std::make_shared<TFakeCad>(Name, Log);
    Lookup->Running[ProgId] = App;
    return App;
  }
  // Opens the window with a short text at version 1, level M.
  void OpenWith(const std::u16string& Text) {
    Write(TextFile(), UTF16ToUTF8(Text));
    Write(Settings(), "[QRCODE]\r\nVersion=0\r\n");
    Open();
  }
  // The script read back as a drawing: one block of one symbol, of this
  // text, version and level, under this name.
  void ExpectScriptOf(const std::string& Text, std::int32_t Version, TErrorCorrectionOrdinal Level,
                      const std::string& Name) const {
    const TDrawingRead Back = ReadDrawing(Read(ScriptFile()));
    ASSERT_EQ(Back.Symbols.size(), 1u) << (Back.Problems.empty() ? "" : Back.Problems[0]);
    EXPECT_EQ(Back.Symbols[0].Reading.Bytes, Text);
    EXPECT_EQ(Back.Symbols[0].Reading.Version, Version);
    EXPECT_EQ(Back.Symbols[0].Reading.Level, Level);
    EXPECT_EQ(Back.Symbols[0].BlockName, Name);
  }
  std::vector<std::string> CallsStartingWith(const std::string& Prefix) const {
    std::vector<std::string> Out;
    for (const auto& C : Log->Calls)
      if (C.rfind(Prefix, 0) == 0) Out.push_back(C);
    return Out;
  }
  std::string ScriptFile() const { return (Directory / "makeQRCode.lsp").string(); }
  // The script's path inside an AutoLISP string: each backslash doubled.
  std::string ScriptLiteral() const {
    std::string Out;
    for (char C : ScriptFile()) Out += C == '\\' ? std::string("\\\\") : std::string(1, C);
    return Out;
  }
};

}  // namespace

TEST_F(RouteTest, ScriptRouteWritesLoadsAndCounts) {
  Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  Form->Button4Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];

  ExpectScriptOf("HELLO", 1, ecoM, "QR_HELLO");
  // The drawing and whether it trusts the script's folder are asked
  // before the application comes to the front (this one has no SECURELOAD).
  EXPECT_EQ(Log->Calls,
            (std::vector<std::string>{"Sleep 500", "Brics ActiveDocument", "Brics GetVariable SECURELOAD", "Brics HWND",
                                      "IsIconic", "SetForegroundWindow 77", "GetForegroundWindow", "Escape down",
                                      "Sleep 5", "Escape up", "Sleep 200",
                                      "Brics SendCommand (load \"" + ScriptLiteral() + "\")(princ)\r"}));
  EXPECT_EQ(Form->Label5->Caption(), u"29\u3000/\u300029");
  EXPECT_EQ(Form->ProgressBar1->Position(), 0);
}

TEST_F(RouteTest, ScriptRouteRestoresAMinimisedWindowAndSkipsEscapeBehindAnother) {
  Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  Calls->Iconic = true;
  Calls->Foreground = 5;  // another window stays in front
  Form->Button4Click(Form.get());
  EXPECT_EQ(Log->Calls, (std::vector<std::string>{"Sleep 500", "Brics ActiveDocument", "Brics GetVariable SECURELOAD",
                                                  "Brics HWND", "IsIconic", "OpenIcon", "Sleep 500",
                                                  "SetForegroundWindow 77", "GetForegroundWindow", Log->Calls.back()}));
}

TEST_F(RouteTest, ScriptRouteFailures) {
  struct TCase {
    const char* Why;
    std::u16string Name;
    bool Running;
    bool FailDocument;
    std::u16string Version;
    const char* Error;
    bool Written;
    bool Sent;
  };
  const TCase Cases[] = {
      {"a blank block name is said, as a blank text is", u"  ", true, false, u"1",
       "ブロック名がありません。ブロック名を入力して下さい。", false, false},
      {"too long for the typed version", u"QR", true, false, u"1",
       "選択したバージョンと誤り訂正レベルの QRコードに入りません。", false, false},
      {"a version the list does not have", u"QR", true, false, u"41", "バージョンは 1 から 40 の数字で指定して下さい。",
       false, false},
      {"no number", u"QR", true, false, u"1x", "バージョンは 1 から 40 の数字で指定して下さい。", false, false},
      {"full-width digits as the input method types them", u"QR", true, false, u"４", nullptr, true, true},
      {"the application is not running", u"QR", false, false, u"3", "BricscadApp.AcadApplication", true, false},
      {"and the box says how to load the script by hand", u"QR", false, false, u"3",
       "に保存されています。CAD のコマンドラインに次を入力すると読み込めます: (load \"", true, false},
      {"a failure after the application is reached", u"QR", true, true, u"3", nullptr, true, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Log->Calls.clear();
    Errors.clear();
    Lookup->Running.clear();
    std::filesystem::remove(ScriptFile());
    if (C.Running) Run(Bricscad, "Brics")->FailActiveDocument = C.FailDocument;
    OpenWith(std::u16string(40, u'x'));  // version 3 at M
    Form->Edit2->SetText(C.Name);
    // The version as typed, without a preview growing it.
    Form->ComboBox1->SetItemIndex(-1);
    Driver->SetListText("ComboBox1", C.Version);
    Form->ProgressBar1->SetPosition(7);
    Log->Calls.clear();
    UserClick("Button4");
    if (C.Error) {
      ASSERT_EQ(Errors.size(), 1u);
      EXPECT_NE(Errors[0].find(C.Error), std::string::npos) << Errors[0];
      EXPECT_EQ(Errors[0].find("Trying to store"), std::string::npos) << "no English line: " << Errors[0];
    } else {
      EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors[0]);
    }
    EXPECT_EQ(std::filesystem::exists(ScriptFile()), C.Written);
    EXPECT_EQ(CallsStartingWith("Brics SendCommand").empty(), !C.Sent);
    if (!C.Written) {
      EXPECT_EQ(Form->ProgressBar1->Position(), 7) << "the bar keeps its position";
    }
    Close();
  }
}

// A scale box that holds no number is refused as 0 is, on every route,
// before anything is written or sent; the period is a decimal point
// whatever the user's format.
TEST_F(RouteTest, AScaleThatIsNoNumberIsRefused) {
  Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  for (const char16_t* Scale : {u"abc", u"", u"1,5", u"2mm", u"1.5.2", u"0"}) {
    for (const char* Button : {"Button4", "Button2", "Button3"}) {
      SCOPED_TRACE(UTF16ToUTF8(Scale) + " " + Button);
      Errors.clear();
      Log->Calls.clear();
      std::filesystem::remove(ScriptFile());
      Form->Edit3->SetText(Scale);
      UserClick(Button);
      ASSERT_EQ(Errors.size(), 1u);
      EXPECT_EQ(Errors[0], "倍率は 0 より大きい数で指定して下さい。");
      EXPECT_FALSE(std::filesystem::exists(ScriptFile()));
      EXPECT_TRUE(CallsStartingWith("Brics").empty());
    }
  }
  Errors.clear();
  Form->Edit3->SetText(u"2.5");
  UserClick("Button4");
  EXPECT_TRUE(Errors.empty());
  EXPECT_NE(Read(ScriptFile()).find("2.5"), std::string::npos);
}

TEST_F(RouteTest, DxfRouteInsertsTheFileWithTheTypedName) {
  auto App = Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  Form->Edit2->SetText(u"typed name");
  Form->Edit3->SetText(u"2.5");
  Form->Button3Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  const std::filesystem::path File = Directory / "typed name.dxf";
  ASSERT_TRUE(std::filesystem::exists(File)) << "the name typed before the preview renamed the box";
  EXPECT_EQ(Form->Edit2->Text(), u"QR_HELLO");
  TQRCodeSymbol Symbol;
  const TForcedVersionScope Forced(1);
  Symbol.SetData(u"HELLO");
  Symbol.SetErrorCorrectionOrdinal(ecoM);
  EXPECT_EQ(Read(File), LineFileText(BuildBlockDxf(Symbol)));
  const std::vector<std::string> Tail(Log->Calls.end() - 8, Log->Calls.end());
  EXPECT_EQ(Tail, (std::vector<std::string>{
                      "Brics Count", "Brics InsertBlock 0,0,0 " + File.string() + " 2.500000 2.500000 2.500000 0",
                      "Brics Count", "Brics SendCommand copybase 0,0 last\r\r", "Brics SendCommand erase last\r\r",
                      "Brics SendCommand pasteclip\r", "Brics HWND", "SetForegroundWindow 77"}));

  // An insertion that adds nothing: no commands, the window not brought forward again.
  Log->Calls.clear();
  App->InsertAddsEntity = false;
  Form->Button3Click(Form.get());
  EXPECT_TRUE(CallsStartingWith("Brics SendCommand").empty());
  EXPECT_EQ(Log->Calls.back(), "Brics Count");
}

TEST_F(RouteTest, SolidRouteBuildsTheBlockEntityByEntity) {
  auto App = Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  Form->Edit2->SetText(u"typed");
  Form->Button2Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_NE(std::find(Log->Calls.begin(), Log->Calls.end(), "Brics Blocks.Add 0,0,0 QR_HELLO"), Log->Calls.end())
      << "the block takes the name the preview proposed";
  const std::vector<std::string> Solids = CallsStartingWith("Brics AddSolid");
  int Dark = 0;
  for (int R = 0; R < 29; ++R)
    for (int C = 0; C < 29; ++C) Dark += Form->Image1->Picture()->Pixel(C, R) == 0;
  ASSERT_EQ(Solids.size(), static_cast<std::size_t>(Dark) + 1);
  EXPECT_EQ(Solids[0], "Brics AddSolid 0,0,0 29,0,0 0,-29,0 29,-29,0");
  EXPECT_EQ(Solids[1], "Brics AddSolid 4,-4,0 5,-4,0 4,-5,0 5,-5,0") << "column 0 has none; column 4 from row 4";
  const std::vector<std::string> Colours = CallsStartingWith("Brics SetRGB");
  EXPECT_EQ(Colours[0], "Brics SetRGB 255,255,255");
  EXPECT_EQ(Colours[1], "Brics SetRGB 0,0,0");
  EXPECT_EQ(CallsStartingWith("Brics TrueColor").size(), Solids.size());
  EXPECT_EQ(CallsStartingWith("Brics Prompt").size(), 1u);
  EXPECT_EQ(CallsStartingWith("Brics GetInterfaceObject BricscadDb.AcadAcCmColor").size(), 1u);
  EXPECT_EQ(CallsStartingWith("Brics SendCommand").size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(Directory / "typed.dxf"));
}

TEST_F(RouteTest, SolidRouteFailureHalfWayKeepsWhatWasAdded) {
  auto App = Run(Bricscad, "Brics");
  App->FailAddSolidAfter = 10;
  OpenWith(u"HELLO");
  Form->Button2Click(Form.get());
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(CallsStartingWith("Brics AddSolid").size(), 10u);
  EXPECT_TRUE(CallsStartingWith("Brics InsertBlock").empty());
  EXPECT_TRUE(CallsStartingWith("Brics SendCommand").empty());
}

// The solid route goes to the chosen application when it runs, and does
// nothing (quietly) when it does not, whichever other one runs.
TEST_F(RouteTest, SolidRouteNeedsTheChosenApplicationRunning) {
  auto BricsApp = Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  UserClick("CheckBox2");
  Log->Calls.clear();
  Form->Button2Click(Form.get());
  EXPECT_TRUE(Log->Calls.empty());
  EXPECT_TRUE(Errors.empty());
  Run(Ares, "Ares");
  Form->Button2Click(Form.get());
  EXPECT_FALSE(CallsStartingWith("Ares AddSolid").empty());
  EXPECT_TRUE(CallsStartingWith("Brics ").empty());
}

// AutoCAD registered only under a versioned identifier (as some machines
// have it) is found there; the solid route asks its version for its own
// colour object; the script route hands it the script.
TEST_F(RouteTest, AutoCADIsFoundUnderItsVersionAndGetsItsOwnColourObject) {
  Lookup->Registered = {u"AutoCAD.Application.25.0"};
  auto Acad = Run(u"AutoCAD.Application.25.0", "Acad");
  OpenWith(u"HELLO");
  TargetProgId = u"AutoCAD.Application";
  Form->Button2Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_EQ(CallsStartingWith("Acad Version").size(), 1u);
  EXPECT_EQ(CallsStartingWith("Acad GetInterfaceObject AutoCAD.AcCmColor.25").size(), 1u);
  Log->Calls.clear();
  Form->Button4Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_FALSE(CallsStartingWith("Acad SendCommand").empty());
  EXPECT_TRUE(CallsStartingWith("Acad Version").empty()) << "asked only for the colour object";
  Close();
}

TEST_F(RouteTest, EachRouteReachesTheChosenTarget) {
  struct TCase {
    const char* Box;
    std::u16string ProgId;
    std::string Name;
  };
  const TCase Cases[] = {{"CheckBox2", Ares, "Ares"}, {"CheckBox3", Draft, "Draft"}, {"CheckBox1", Bricscad, "Brics"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Only the chosen application runs: the solid route asks for it, not
    // for BricsCAD.
    Lookup->Running.clear();
    Run(C.ProgId, C.Name);
    OpenWith(u"HELLO");
    UserClick(C.Box);
    for (auto Click : {&TForm77::Button4Click, &TForm77::Button3Click, &TForm77::Button2Click}) {
      Log->Calls.clear();
      (Form.get()->*Click)(Form.get());
      ASSERT_TRUE(Errors.empty()) << Errors[0];
      EXPECT_FALSE(CallsStartingWith(C.Name + " SendCommand").empty());
      if (C.ProgId != Bricscad) {
        EXPECT_TRUE(CallsStartingWith("Brics ").empty());
      }
    }
    Close();
  }
}

// A target without automation (AutoCAD LT): the script is written as
// always, and a note (no error) says how to load it by hand, its path on the
// clipboard; nothing is asked of any running application.
TEST_F(RouteTest, AnApplicationWithoutAutomationLoadsTheScriptByHand) {
  Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  UserSelect("ComboBox3", 7);
  ASSERT_EQ(Form->Button4->Caption(), u"2. AutoCAD LT へ挿入");
  Log->Calls.clear();
  UserClick("Button4");
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  ASSERT_EQ(Notes.size(), 1u);
  EXPECT_NE(Notes[0].find("AutoCAD LT はほかのプログラムから操作できない"), std::string::npos) << Notes[0];
  EXPECT_NE(Notes[0].find("APPLOAD"), std::string::npos) << Notes[0];
  EXPECT_NE(Notes[0].find(ScriptFile()), std::string::npos) << Notes[0];
  EXPECT_EQ(UTF16ToUTF8(Driver->ClipboardText()), ScriptFile());
  EXPECT_TRUE(std::filesystem::exists(ScriptFile()));
  EXPECT_TRUE(CallsStartingWith("Brics ").empty()) << "BricsCAD runs, but it is not the target";
  // Nor can its drawing's codes be listed: a note says how else to read them.
  UserClick("Button5");
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  ASSERT_EQ(Notes.size(), 2u);
  EXPECT_NE(Notes[1].find("qrcode-cli --read"), std::string::npos) << Notes[1];
  Close();
}

// An application that asks before loading a script from an untrusted
// folder (SECURELOAD 1) or refuses it (2): the user is told, before the
// hand-over, and may have the folder added to TRUSTEDPATHS; where the
// application does not take it, a note says where to add it by hand. One
// that refuses gets no load command while the folder stays untrusted: a
// note says how to load the script once it is trusted.
// A trusted folder, SECURELOAD 0 or no such variable: no question.
TEST_F(RouteTest, AScriptFolderTheApplicationDoesNotTrustIsOfferedToIt) {
  struct TCase {
    const char* Why;
    std::int32_t SecureLoad;
    std::u16string Trusted;
    bool Answer, Sets;
    std::size_t Questions, Notes;
    bool TrustedAfter, Sends;
  };
  const std::u16string Folder = Directory.u16string();
  const TCase Cases[] = {
      {"asks, yes", 1, u"C:\\Fonts", true, true, 1, 0, true, true},
      {"refuses, yes", 2, u"", true, true, 1, 0, true, true},
      {"refuses, yes, not taken", 2, u"", true, false, 1, 1, false, false},
      {"refuses, no", 2, u"", false, true, 1, 1, false, false},
      {"asks, no", 1, u"C:\\Fonts", false, true, 1, 0, false, true},
      {"asks, yes, not taken", 1, u"", true, false, 1, 1, false, true},
      {"trusted with subfolders", 1, Directory.parent_path().u16string() + u"\\...;C:\\Other", true, true, 0, 0, true,
       true},
      {"SECURELOAD 0", 0, u"", true, true, 0, 0, false, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    auto App = Run(Bricscad, "Brics");
    App->Variables = {{u"SECURELOAD", TVariant(C.SecureLoad)}, {u"TRUSTEDPATHS", TVariant(C.Trusted)}};
    App->SetsVariables = C.Sets;
    Log->Calls.clear();
    Answer = C.Answer;
    Questions.clear();
    Notes.clear();
    OpenWith(u"HELLO");
    UserClick("Button4");
    EXPECT_TRUE(Errors.empty()) << Errors[0];
    ASSERT_EQ(Questions.size(), C.Questions);
    if (C.Questions) {
      const std::u8string Shown = Directory.u8string();
      EXPECT_NE(Questions[0].find(std::string(Shown.begin(), Shown.end())), std::string::npos) << Questions[0];
      EXPECT_NE(
          Questions[0].find(C.SecureLoad == 2 ? "スクリプトを読み込みません (SECURELOAD=2)" : "確認が表示されます"),
          std::string::npos)
          << Questions[0];
    }
    ASSERT_EQ(Notes.size(), C.Notes);
    if (!C.Sends) {
      EXPECT_NE(Notes[0].find("送りませんでした"), std::string::npos) << Notes[0];
      EXPECT_NE(Notes[0].find("(load \"" + ScriptLiteral()), std::string::npos) << Notes[0];
    }
    const std::u16string After = std::get<std::u16string>(App->Variables[u"TRUSTEDPATHS"].Value());
    EXPECT_EQ(After.find(Folder) != std::u16string::npos, C.TrustedAfter && C.Questions) << UTF16ToUTF8(After);
    EXPECT_EQ(std::get<std::int32_t>(App->Variables[u"SECURELOAD"].Value()), C.SecureLoad) << "never lowered";
    EXPECT_EQ(CallsStartingWith("Brics SendCommand").empty(), !C.Sends);
    Close();
  }
}

TEST(ScriptTrust, TrustedFolders) {
  struct TCase {
    const char16_t* Paths;
    const char* Folder;
    bool Trusted;
  };
  const TCase Cases[] = {
      {u"C:\\QR", "C:\\QR", true},
      {u"c:\\qr\\", "C:\\QR", true},
      {u"C:\\A;C:\\QR", "C:\\QR", true},
      {u"C:\\QR", "C:\\QR\\Sub", false},
      {u"C:\\QR\\...", "C:\\QR\\Sub", true},
      {u"C:\\QR\\...", "C:\\QRX", false},
      {u"", "C:\\QR", false},
      {u";;", "C:\\QR", false},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(IsTrustedFolder(C.Paths, std::filesystem::path(C.Folder)), C.Trusted)
        << UTF16ToUTF8(C.Paths) << " / " << C.Folder;
}

// IJCAD's SendCommand returns only once the user has placed the block: the
// window does not wait for it. A second insertion meanwhile is refused with
// a message; once the block is placed the next one goes; a window closed
// while the application waits closes at once and keeps its text.
TEST_F(RouteTest, AHandOverThatWaitsForTheUserLeavesTheWindowFree) {
  Lookup->Registered.push_back(u"Gcad.Application");
  auto App = Run(u"Gcad.Application", "Ij");
  std::promise<void> Placed;
  const std::shared_future<void> WhenPlaced = Placed.get_future().share();
  std::atomic<int> Waiting = 0;
  App->OnSendCommand = [WhenPlaced, &Waiting] {
    ++Waiting;
    WhenPlaced.wait();
  };
  // Polls, for a thread of the program's; no measure of speed.
  const auto Until = [](const std::function<bool()>& Done) {
    for (int I = 0; I < 2000 && !Done(); ++I) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Done();
  };
  OpenWith(u"HELLO");
  UserSelect("ComboBox3", 4);
  ASSERT_EQ(Form->Button4->Caption(), u"2. IJCAD へ挿入");
  UserClick("Button4");
  ASSERT_TRUE(Until([&] { return Waiting == 1; })) << "the command was not sent";
  EXPECT_TRUE(Cad.HandOver->Busy());
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  UserClick("Button4");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("IJCAD は前の挿入のブロックを置く操作をまだ待っています"), std::string::npos) << Errors[0];
  Placed.set_value();
  ASSERT_TRUE(Until([&] { return !Cad.HandOver->Busy(); }));
  UserClick("Button4");
  ASSERT_TRUE(Until([&] { return Waiting == 2 && !Cad.HandOver->Busy(); }));
  EXPECT_EQ(Errors.size(), 1u);

  // Closed while the application waits: at once, the text kept.
  std::promise<void> Later;
  const std::shared_future<void> WhenLater = Later.get_future().share();
  App->OnSendCommand = [WhenLater] { WhenLater.wait(); };
  Form->Memo1->SetText(u"typed while IJCAD waits");
  UserClick("Button4");
  ASSERT_TRUE(Until([&] { return Cad.HandOver->Busy(); }));
  Close();
  EXPECT_EQ(Read(TextFile()), "typed while IJCAD waits");
  Later.set_value();
  EXPECT_TRUE(Until([&] { return !Cad.HandOver->Busy(); }));
}

// The chosen application does not run but another of the table does: the
// user is asked (once; no keeps the error as it was), and a yes makes the
// running one the target and inserts there.
TEST_F(RouteTest, AnotherRunningApplicationIsOfferedInstead) {
  Lookup->Registered.push_back(u"AutoCAD.Application");
  Run(u"AutoCAD.Application", "Acad");
  for (const bool Yes : {false, true}) {
    SCOPED_TRACE(Yes ? "yes" : "no");
    Answer = Yes;
    Questions.clear();
    Errors.clear();
    OpenWith(u"HELLO");
    Log->Calls.clear();
    UserClick("Button4");
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_NE(Questions[0].find("BricsCAD は起動していませんが、AutoCAD が起動しています。"), std::string::npos)
        << Questions[0];
    EXPECT_EQ(Errors.size(), Yes ? 0u : 1u);
    EXPECT_EQ(CallsStartingWith("Acad SendCommand").size(), Yes ? 1u : 0u);
    EXPECT_EQ(Form->Button4->Caption(), Yes ? u"2. AutoCAD へ挿入" : u"2. BricsCAD へ挿入");
    EXPECT_EQ(Form->CheckBox1->Checked(), !Yes);
    Close();
  }
}

// An application the table lacks, added in the settings file by name and
// program identifier: listed after the table's, chosen, inserted into and
// kept; the section stays in the file as written; names the table has and
// lines without an identifier are left out of the list.
TEST_F(RouteTest, AnApplicationTheSettingsFileAddsIsATarget) {
  Lookup->Registered.push_back(u"ProgeCAD.Application");
  Run(u"ProgeCAD.Application", "Proge");
  const std::string Added =
      "[CADApplications]\r\nprogeCAD=ProgeCAD.Application\r\nautocad=Other.Application\r\n"
      "Empty=\r\n";
  Write(TextFile(), "HELLO");
  Write(Settings(), "[QRCODE]\r\nVersion=0\r\n" + Added);
  Open();
  const std::vector<std::u16string> Items = Form->ComboBox3->Items();
  ASSERT_EQ(Items.size(), std::size(CadApplications) + 1);
  EXPECT_EQ(Items.back(), u"progeCAD");
  UserSelect("ComboBox3", static_cast<int>(Items.size()) - 1);
  EXPECT_EQ(Form->Button4->Caption(), u"2. progeCAD へ挿入");
  UserClick("Button4");
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_EQ(CallsStartingWith("Proge SendCommand").size(), 1u);
  Close();
  const std::string Ini = Read(Settings());
  EXPECT_NE(Ini.find(Added), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("ProgId=ProgeCAD.Application\r\n"), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("Application=progeCAD\r\n"), std::string::npos) << Ini;
  Open();
  EXPECT_EQ(Form->Button4->Caption(), u"2. progeCAD へ挿入");
  EXPECT_EQ(Form->ComboBox3->Text(), u"progeCAD");
  Close();
}

TEST_F(RouteTest, UnreachableApplicationsSayWhichAndWhy) {
  struct TCase {
    const char* Why;
    bool Registered;
    const char* Message;
  };
  const TCase Cases[] = {
      {"registered, not running", true, "BricsCAD (BricscadApp.AcadApplication) に接続"},
      {"not registered", false, "無効なクラス"},
  };
  // DraftSight may run without letting automation find it: the message
  // says so and what to do, not only that it is not running.
  try {
    GetCadApplication(*Lookup, Draft);
    ADD_FAILURE() << "reached";
  } catch (const EOleError& Error) {
    const std::string Message = Explained(Error, TLanguage::Japanese);
    EXPECT_NE(Message.find("DraftSight (DraftSight_AC_X.AcadApplication) に接続できません: 操作は使用できません"),
              std::string::npos)
        << Message;
    EXPECT_NE(Message.find("起動し直して"), std::string::npos) << Message;
  }
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    if (!C.Registered) Lookup->Registered.clear();
    try {
      GetCadApplication(*Lookup, Bricscad);
      ADD_FAILURE() << "reached";
    } catch (const EOleError& Error) {
      const std::string Message = Explained(Error, TLanguage::Japanese);
      EXPECT_NE(Message.find(C.Message), std::string::npos) << Message;
    }
    if (C.Registered) {
      EXPECT_FALSE(IsCadApplicationRunning(*Lookup, Bricscad));
    } else {
      EXPECT_THROW(IsCadApplicationRunning(*Lookup, Bricscad), EOleError);
    }
  }
}

// IJCAD and GstarCAD share one identifier but for its case: each is named
// as the user chose it in what the insertion says.
TEST_F(RouteTest, GstarCADIsNamedAsChosenThoughIJCADSharesItsIdentifier) {
  OpenWith(u"HELLO");
  UserSelect("ComboBox3", 5);
  ASSERT_EQ(Form->Button4->Caption(), u"2. GstarCAD へ挿入");
  UserClick("Button4");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_TRUE(Errors[0].starts_with("GstarCAD (GCAD.Application) に接続できません")) << Errors[0];
  Close();
}

// The chosen application does not run, and what runs answers to the
// identifier IJCAD and GstarCAD share: the offer to switch names the one
// the user chose in the list.
TEST_F(RouteTest, TheSwitchOfferNamesTheListsChoiceOfTwoThatShareAnIdentifier) {
  Lookup->Registered = {Bricscad, u"Gcad.Application"};
  auto App = Run(u"Gcad.Application", "Gcad");
  OpenWith(u"HELLO");
  UserSelect("ComboBox3", 5);
  ASSERT_EQ(Form->Button4->Caption(), u"2. GstarCAD へ挿入");
  UserClick("CheckBox1");
  ASSERT_EQ(Form->Button4->Caption(), u"2. BricsCAD へ挿入");
  Answer = false;
  UserClick("Button4");
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_NE(Questions[0].find("BricsCAD は起動していませんが、GstarCAD が起動しています"), std::string::npos)
      << Questions[0];
  Close();
}

TEST_F(RouteTest, BlankTextIsNeverInserted) {
  struct TCase {
    const char* Why;
    const char* Button;
  };
  const TCase Cases[] = {{"script route", "Button4"}, {"solid route", "Button2"}, {"DXF route", "Button3"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Run(Bricscad, "Brics");
    OpenWith(u"an earlier code");
    const std::u16string Name = Form->Edit2->Text();
    Form->Memo1->SetText(u" \r\n\t\r\n");
    EXPECT_EQ(Form->Edit2->Text(), Name) << "the earlier name stays in the box";
    Log->Calls.clear();
    Errors.clear();
    UserClick(C.Button);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "作成文字がありません。QRコードにする文字を入力して下さい。");
    EXPECT_TRUE(Log->Calls.empty()) << Log->Calls.front();
    for (const auto& Entry : std::filesystem::directory_iterator(Directory))
      EXPECT_TRUE(Entry.path().extension() != ".lsp" && Entry.path().extension() != ".dxf") << Entry.path();
    Close();
  }
}

TEST_F(RouteTest, NamesTheCadApplicationRefusesAreNeverInserted) {
  struct TCase {
    const char* Why;
    const char* Button;
    const char16_t* Name;
    const char* Shown;
  };
  const TCase Cases[] = {{"script route, semicolon", "Button4", u"semi;colon", "「;」"},
                         {"script route, query of a URL", "Button4", u"QR_q=1", "「=」"},
                         {"script route, tab", "Button4", u"a\tb", "「タブ」"},
                         {"DXF route, quote", "Button3", u"say \"hi\"", "「\"」"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Run(Bricscad, "Brics");
    OpenWith(u"HELLO");
    Form->Edit2->SetText(C.Name);
    Log->Calls.clear();
    Errors.clear();
    UserClick(C.Button);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find(std::string("ブロック名に") + C.Shown + "は使えません"), std::string::npos) << Errors[0];
    EXPECT_TRUE(Log->Calls.empty()) << Log->Calls.front();
    for (const auto& Entry : std::filesystem::directory_iterator(Directory))
      EXPECT_TRUE(Entry.path().extension() != ".lsp" && Entry.path().extension() != ".dxf") << Entry.path();
    Close();
  }
}

// The English edition refuses the same things in its own words: the
// design's Japanese sentences never reach it.
TEST_F(RouteTest, TheEnglishEditionRefusesInEnglish) {
  SystemLanguage = "en";
  struct TCase {
    const char* Why;
    const char16_t* Text;
    const char16_t* Name;
    const char16_t* Scale;
    const char16_t* Version;
    const char* Said;
  };
  const TCase Cases[] = {
      {"a blank text", u" \r\n", u"QR", u"1", u"1", "There is no text. Type the text for the QR code."},
      {"a tab in the name", u"HELLO", u"a\tb", u"1", u"1",
       "A block name cannot hold \"tab\". Leave out < > / \\ \" : ; ? * | , = ` and control characters."},
      {"a scale of 0", u"HELLO", u"QR", u"0", u"1", "Give the scale as a number greater than 0."},
      {"a version the list lacks", u"HELLO", u"QR", u"1", u"41", "Give the version as a number from 1 to 40."},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Run(Bricscad, "Brics");
    OpenWith(C.Text);
    Form->Edit2->SetText(C.Name);
    Form->Edit3->SetText(C.Scale);
    Form->ComboBox1->SetItemIndex(-1);
    Driver->SetListText("ComboBox1", C.Version);
    Errors.clear();
    UserClick("Button4");
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], C.Said);
    EXPECT_EQ(Form->Label5->Caption(), u"Not done");
    Close();
  }
  // What it writes speaks English too: the script's one message.
  Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  Errors.clear();
  UserClick("Button4");
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  const std::string Script = Read(ScriptFile());
  EXPECT_NE(Script.find("    (princ \"\\nThe block could not be created.\")\r\n"), std::string::npos) << Script;
  EXPECT_EQ(Script.find("ブロックの作成"), std::string::npos);
}

TEST_F(RouteTest, AFolderThatCannotBeWrittenIsNamed) {
  Run(Bricscad, "Brics");
  OpenWith(u"text");
  std::filesystem::create_directory(Directory / "makeQRCode.lsp");
  Write(Directory / "makeQRCode.lsp" / "inside", "x");  // a folder where the script belongs
  // The script goes to the user's own folder, and the CAD application loads it from there.
  UserClick("Button4");
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_TRUE(std::filesystem::exists(OwnFolder() / "makeQRCode.lsp"));
  const std::vector<std::string> Sent = CallsStartingWith("Brics SendCommand");
  ASSERT_EQ(Sent.size(), 1u);
  EXPECT_NE(Sent[0].find("state"), std::string::npos) << Sent[0];
  // Where that cannot be written either, both places are named, the
  // first first, each with its reason.
  std::filesystem::remove(OwnFolder() / "makeQRCode.lsp");
  std::filesystem::create_directories(OwnFolder() / "makeQRCode.lsp" / "inside");
  Errors.clear();
  Log->Calls.clear();
  UserClick("Button4");
  ASSERT_EQ(Errors.size(), 1u);
  const std::size_t First = Errors[0].find((Directory / "makeQRCode.lsp").string() + " に書き込めません\n"),
                    Last = Errors[0].find((OwnFolder() / "makeQRCode.lsp").string() + " に書き込めません\n");
  EXPECT_NE(First, std::string::npos) << Errors[0];
  EXPECT_NE(Last, std::string::npos) << Errors[0];
  EXPECT_LT(First, Last) << Errors[0];
  EXPECT_TRUE(CallsStartingWith("Brics SendCommand").empty());
}

TEST_F(RouteTest, BlockStyleFromTheSettings) {
  struct TCase {
    const char* Why;
    std::string Keys;  // in [QRCODE]
    bool Background, Rectangles;
    std::string Written;  // how the exit leaves the settings file begin
  };
  const TCase Cases[] = {
      {"neither key: as always, and none written", "", true, false,
       "[QRCODE]\r\nVersion=0\r\nErrorLevel=1\r\nScale=1.0\r\n\r\n[TargetCAD]"},
      {"no background", "Background=0\r\n", false, false,
       "[QRCODE]\r\nVersion=0\r\nBackground=0\r\nErrorLevel=1\r\nScale=1.0\r\nGeometry=0\r\n\r\n"},
      {"rectangles", "Geometry=1\r\n", true, true,
       "[QRCODE]\r\nVersion=0\r\nGeometry=1\r\nErrorLevel=1\r\nScale=1.0\r\nBackground=1\r\n\r\n"},
      {"unreadable values: the defaults, written back readable", "Background=x\r\nGeometry=3\r\n", true, false,
       "[QRCODE]\r\nVersion=0\r\nBackground=1\r\nGeometry=0\r\nErrorLevel=1\r\nScale=1.0\r\n\r\n"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Log->Calls.clear();
    auto App = Run(Bricscad, "Brics");
    Write(TextFile(), "HELLO");
    Write(Settings(), "[QRCODE]\r\nVersion=0\r\n" + C.Keys);
    Open();
    UserClick("Button4");
    const std::string Script = Read(ScriptFile());
    EXPECT_EQ(Script.find("(cons 62 wh)") != std::string::npos, C.Background);
    Form->Button2Click(Form.get());
    ASSERT_TRUE(Errors.empty()) << Errors[0];
    const std::vector<std::string> Solids = CallsStartingWith("Brics AddSolid");
    ASSERT_FALSE(Solids.empty());
    EXPECT_EQ(Solids[0] == "Brics AddSolid 0,0,0 29,0,0 0,-29,0 29,-29,0", C.Background);
    // The script and the solid route draw the same squares.
    std::size_t ScriptSquares = 0;
    for (std::size_t At = Script.find("(cons 62 bk)"); At != std::string::npos;
         At = Script.find("(cons 62 bk)", At + 1))
      ++ScriptSquares;
    EXPECT_EQ(Solids.size(), ScriptSquares + (C.Background ? 1 : 0));
    EXPECT_EQ(ScriptSquares < 200, C.Rectangles) << ScriptSquares << " squares for version 1";
    Close();
    const std::string Ini = Read(Settings());
    EXPECT_TRUE(Ini.starts_with(C.Written)) << Ini;
  }
}

// Geometry=2: one hatch per symbol on every route, the same loops each
// time; the key is written back as it was.
TEST_F(RouteTest, HatchFromTheSettingsOnEveryRoute) {
  Run(Bricscad, "Brics");
  Write(TextFile(), "HELLO");
  Write(Settings(), "[QRCODE]\r\nVersion=0\r\nGeometry=2\r\n");
  Open();
  TQRCodeSymbol Symbol;
  {
    const TForcedVersionScope Forced(1);
    Symbol.SetData(u"HELLO");
    Symbol.SetErrorCorrectionOrdinal(ecoM);
  }
  const TBlockStyle Hatch{true, TBlockGeometry::Hatch};
  const std::vector<TOutline> Outlines = SymbolOutlines(Symbol);

  UserClick("Button4");
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_EQ(Read(ScriptFile()), LineFileText(BuildBlockScript(Symbol, Form->Edit2->Text(), 1.0, {}, Hatch)));

  Form->Button3Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  const std::string Dxf = Read(Directory / "QR_HELLO.dxf");
  EXPECT_EQ(Dxf, LineFileText(BuildBlockDxf(Symbol, {}, Hatch)));
  EXPECT_NE(Dxf.find("AC1015"), std::string::npos);

  Log->Calls.clear();
  Form->Button2Click(Form.get());
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  // The background, the hatch, then per outline (outer boundaries first) a
  // closed polyline of its corners appended and deleted; the fill evaluated.
  std::vector<std::string> Expected = {"Brics AddSolid 0,0,0 29,0,0 0,-29,0 29,-29,0", "Brics SetRGB 255,255,255",
                                       "Brics TrueColor", "Brics AddHatch 0 SOLID true"};
  for (const bool Holes : {false, true})
    for (const TOutline& Loop : Outlines) {
      if (Loop.Hole != Holes) continue;
      std::string Vertices;
      for (const TOutlineCorner& C : Loop.Corners)
        Vertices += (Vertices.empty() ? "" : " ") + std::to_string(C.Column) + " " + std::to_string(-C.Row);
      Expected.push_back("Brics AddLightWeightPolyline " + Vertices);
      Expected.push_back("Brics Closed true");
      Expected.push_back(std::string("Brics ") + (Holes ? "AppendInnerLoop" : "AppendOuterLoop") + " [" + Vertices +
                         "]");
      Expected.push_back("Brics Delete");
    }
  for (const char* Last : {"Brics Evaluate", "Brics SetRGB 0,0,0", "Brics TrueColor"}) Expected.push_back(Last);
  const auto First = std::find_if(Log->Calls.begin(), Log->Calls.end(),
                                  [](const std::string& Call) { return Call.rfind("Brics AddSolid", 0) == 0; });
  const std::vector<std::string> Drawn(
      First, First + std::min<std::ptrdiff_t>(Log->Calls.end() - First, static_cast<std::ptrdiff_t>(Expected.size())));
  EXPECT_EQ(Drawn, Expected);
  Close();
  EXPECT_NE(Read(Settings()).find("Geometry=2\r\n"), std::string::npos);
}

TEST_F(RouteTest, EncodingFromTheSettings) {
  // An address of 52 characters: the preview grows to version 8 in UTF-8
  // bytes, to version 7 in Japanese segments.
  const std::string Address = "\xEF\xBB\xBF〒105-0011 東京都港区芝公園4丁目2-8 東京タワー 受付 電話03-3433-5111";
  struct TCase {
    const char* Why;
    std::string Keys;
    const char16_t* Size;
    bool Written;  // an Encoding key at exit
    bool Eci;      // the inserted symbol starts with an ECI designator
  };
  const TCase Cases[] = {
      {"no key: the automatic choice, and none written", "", u"49 x 49", false, false},
      {"Japanese, smallest", "Encoding=6\r\n", u"45 x 45", true, false},
      {"UTF-8 with ECI", "Encoding=7\r\n", u"49 x 49", true, true},
      {"unknown: the automatic choice", "Encoding=9\r\n", u"49 x 49", true, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Run(Bricscad, "Brics");
    Write(TextFile(), Address);
    Write(Settings(), "[QRCODE]\r\nVersion=0\r\n" + C.Keys);
    Open();
    EXPECT_EQ(Form->Label8->Caption(), C.Size);
    UserClick("Button4");
    EXPECT_TRUE(Errors.empty()) << Errors[0];
    EXPECT_TRUE(std::filesystem::exists(ScriptFile())) << "the script passed the check before writing";
    const TDrawingRead Inserted = ReadDrawing(Read(ScriptFile()));
    ASSERT_EQ(Inserted.Symbols.size(), 1u);
    EXPECT_EQ(Inserted.Symbols[0].Reading.Segments.front().Mode == qmECI, C.Eci);
    Close();
    EXPECT_EQ(Read(Settings()).find("Encoding=") != std::string::npos, C.Written);
  }
}

// An encoding that keeps only some characters (Encoding=1, 2 or 3) asks
// before anything is inserted, naming how many would be lost; No, the
// default, inserts nothing.
TEST_F(RouteTest, DroppedCharactersAreInsertedOnlyWhenTheUserSaysSo) {
  struct TCase {
    const char* Why;
    const char* Button;
    bool Answer;
  };
  const TCase Cases[] = {{"script route, No", "Button4", false},
                         {"script route, Yes", "Button4", true},
                         {"DXF route, No", "Button3", false},
                         {"solid route, No", "Button2", false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Run(Bricscad, "Brics");
    Write(TextFile(), "\xEF\xBB\xBF日本 QR");  // with its mark: the same text on every system
    Write(Settings(), "[QRCODE]\r\nVersion=0\r\nEncoding=3\r\n");
    Open();
    Form->Edit2->SetText(u"QR_code");
    Log->Calls.clear();
    Questions.clear();
    Answer = C.Answer;
    UserClick(C.Button);
    EXPECT_TRUE(Errors.empty()) << Errors[0];
    ASSERT_EQ(Questions.size(), 1u);
    EXPECT_NE(Questions[0].find("5 文字のうち 2 文字が QR コードに入りません"), std::string::npos) << Questions[0];
    EXPECT_TRUE(Questions[0].ends_with("？")) << Questions[0];
    const bool Sent =
        !CallsStartingWith("Brics SendCommand").empty() || !CallsStartingWith("Brics InsertBlock").empty();
    EXPECT_EQ(Sent, C.Answer);
    EXPECT_EQ(std::filesystem::exists(ScriptFile()) || std::filesystem::exists(Directory / "QR_code.dxf"), C.Answer);
    std::filesystem::remove(ScriptFile());
    Close();
  }
  // Nothing is asked where nothing is lost.
  Run(Bricscad, "Brics");
  OpenWith(u"HELLO");
  Questions.clear();
  UserClick("Button4");
  EXPECT_TRUE(Questions.empty());
}

namespace {

// The window's list of the drawing's codes, with the user's choice.
class DrawingCodesTest : public RouteTest {
 protected:
  std::vector<std::vector<std::string>> Lists;  // what each list showed
  std::optional<std::size_t> Choice;            // what the user picks

  void SetUp() override {
    RouteTest::SetUp();
    Chooser = [this](const std::string&, const std::string& Prompt, const std::vector<std::string>& Lines) {
      Lists.push_back(Lines);
      EXPECT_NE(Prompt.find("設備図.dwg"), std::string::npos) << Prompt;
      return Choice;
    };
  }
  std::shared_ptr<TFakeCad> RunWithDrawing() {
    auto App = Run(Bricscad, "Brics");
    App->Drawing.Name = u"設備図.dwg";
    TFakeBlock Damaged = SymbolBlock(u"壊れた", u"DAMAGED 1234567890", ecoL);
    Damaged.Entities.resize(Damaged.Entities.size() / 2);
    App->Drawing.Blocks = {SymbolBlock(u"QR_会議室", u"会議室 A-301\r\n2階", ecoQ), Damaged,
                           SymbolBlock(u"QR_URL", std::u16string(200, u'7'), ecoH)};
    App->Drawing.ModelSpace = {Reference(u"QR_会議室", 10, 10), Reference(u"QR_会議室", 50, 10)};
    return App;
  }
};

}  // namespace

TEST_F(DrawingCodesTest, AChosenCodeIsLoadedAndTheNextInsertionRedefinesItsBlock) {
  RunWithDrawing();
  OpenWith(u"HELLO");
  Choice = 0;
  UserClick("Button5");
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  ASSERT_EQ(Lists.size(), 1u);
  EXPECT_EQ(Lists[0], (std::vector<std::string>{"QR_会議室  3-Q  37 x 37  配置 2  会議室 A-301",
                                                "QR_URL  8-H  57 x 57  配置 0  " + std::string(40, '7') + "…",
                                                Lists[0].size() > 2 ? Lists[0][2] : ""}));
  EXPECT_EQ(Lists[0][2].rfind("読めません: block 壊れた: ", 0), 0u) << Lists[0][2];

  EXPECT_EQ(Form->Memo1->Text(), u"会議室 A-301\r\n2階");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_会議室");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 2);
  EXPECT_EQ(Form->ComboBox2->ItemIndex(), ecoQ);

  Log->Calls.clear();
  UserClick("Button4");
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  // The script that redefines the block under its name, with the code as read.
  ExpectScriptOf("会議室 A-301\r\n2階", 3, ecoQ, "QR_会議室");
  EXPECT_FALSE(CallsStartingWith("Brics SendCommand").empty());
}

// Loaded, edited, inserted: the insertion redefines the loaded block, with
// the line breaks the code had; the user's own name, or a cleared text,
// ends the update.
TEST_F(DrawingCodesTest, AnEditedCodeRedefinesTheLoadedBlock) {
  auto App = RunWithDrawing();
  App->Drawing.Blocks.insert(App->Drawing.Blocks.begin(), SymbolBlock(u"QR_注意事項", u"この図面は\n社外秘", ecoM));
  OpenWith(u"HELLO");
  const std::u16string Notice = Form->Label4->Caption();
  Choice = 0;
  UserClick("Button5");
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_EQ(Form->Memo1->Text(), u"この図面は\r\n社外秘");
  EXPECT_EQ(Form->Label4->Caption(), u"※読み込んだブロックを更新します。");
  const auto Inserted = [&] {
    Errors.clear();
    UserClick("Button4");
    EXPECT_TRUE(Errors.empty()) << Errors[0];
    const TDrawingRead Script = ReadDrawing(Read(ScriptFile()));
    EXPECT_EQ(Script.Symbols.size(), 1u);
    return Script.Symbols.empty() ? std::pair<std::string, std::string>{}
                                  : std::pair{Script.Symbols[0].BlockName, Script.Symbols[0].Reading.Bytes};
  };
  EXPECT_EQ(Inserted(), (std::pair<std::string, std::string>{"QR_注意事項", "この図面は\n社外秘"}))
      << "unchanged: the same text back";
  Form->Memo1->SetText(Form->Memo1->Text() + u"\r\n（改訂2）");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_注意事項");
  EXPECT_EQ(Inserted(), (std::pair<std::string, std::string>{"QR_注意事項", "この図面は\n社外秘\n（改訂2）"}));

  UserTypeInto("Edit2", u"QR_新しい名前");
  EXPECT_EQ(Form->Label4->Caption(), Notice);
  Form->Memo1->SetText(u"NEW");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_NEW") << "names are proposed again";
  EXPECT_EQ(Inserted().second, "NEW");

  UserClick("Button5");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_注意事項");
  Form->Memo1->SetText(u"  ");
  EXPECT_EQ(Form->Label4->Caption(), Notice) << "a cleared text ends the update";
  Form->Memo1->SetText(u"A");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_A");
}

// A slow application: the progress box shows, the window's loop runs on
// while the reading waits for the application, and Cancel stops the
// reading with nothing loaded and nothing said.
TEST_F(DrawingCodesTest, TheReadingShowsProgressAndCanBeCancelled) {
  auto App = RunWithDrawing();
  OpenWith(u"HELLO");
  std::atomic<bool> Released{false};
  std::atomic<int> Waiting{0};
  App->Drawing.BeforeRead = [&] {
    // Each call waits for the window's side (at most 10 s).
    ++Waiting;
    for (int I = 0; I < 1000 && !Released; ++I) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  bool Shown = false;
  int WaitingWhenSeen = 0;
  Driver->Later(100, [&] {
    Shown = Driver->ProgressShown();
    WaitingWhenSeen = Waiting;
    Driver->CancelProgress();
    Released = true;
  });
  Choice = 0;
  UserClick("Button5");
  EXPECT_TRUE(Shown) << "the progress box over the window";
  EXPECT_EQ(WaitingWhenSeen, 1) << "the window's loop ran while the reading waited on its first call";
  EXPECT_TRUE(Lists.empty()) << "cancelled: no list";
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(Form->Memo1->Text(), u"HELLO");
  EXPECT_FALSE(Driver->ProgressShown());
  // Read to the end, the list comes as before.
  App->Drawing.BeforeRead = {};
  UserClick("Button5");
  EXPECT_EQ(Lists.size(), 1u);
}

TEST_F(DrawingCodesTest, NothingIsChangedSilently) {
  struct TCase {
    const char* Why;
    bool Running;
    std::function<void(TFakeCad&)> Drawing;
    std::optional<std::size_t> Choice;
    const char* Error;  // nullptr: none
  };
  const TCase Cases[] = {
      {"the application is not running", false, {}, 0, "図面の QR コードを読めませんでした。\nBricsCAD"},
      {"a drawing without QR blocks", true,
       [](TFakeCad& App) { App.Drawing.Blocks = {Block(u"Door", false, false, {Other(u"AcDbLine")})}; }, 0,
       "図面「設備図.dwg」に QR コードのブロックはありません。"},
      {"the application ends mid-read", true, [](TFakeCad& App) { App.Drawing.FailReadAfter = 40; }, 0,
       "図面の QR コードを読めませんでした。\nthe application ended"},
      {"a block that does not read (listed after the codes)",
       true,
       {},
       2,
       "このブロックは QR コードとして読めません。\nblock 壊れた: "},
      {"the user cancels", true, {}, std::nullopt, nullptr},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Errors.clear();
    Lookup->Running.clear();
    if (C.Running) {
      auto App = RunWithDrawing();
      if (C.Drawing) C.Drawing(*App);
    }
    OpenWith(u"HELLO");
    const std::u16string Name = Form->Edit2->Text();
    Choice = C.Choice;
    UserClick("Button5");
    if (C.Error) {
      ASSERT_EQ(Errors.size(), 1u);
      EXPECT_EQ(Errors[0].rfind(C.Error, 0), 0u) << Errors[0];
    } else {
      EXPECT_TRUE(Errors.empty());
    }
    EXPECT_EQ(Form->Memo1->Text(), u"HELLO");
    EXPECT_EQ(Form->Edit2->Text(), Name);
    Close();
  }
}
