// qrcode.exe as a user meets it: copied into a fresh folder and started,
// a text typed into the memo with synthesised key presses, the insertion
// button pressed with a synthesised click; the stand-in CAD application,
// registered as BricsCAD, receives the command that loads the script lying
// beside the executable. Without a CAD application, the error box says why.

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "platform/ExecutablePath.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"
#include "text/TextCodec.h"
#include "windows/FakeCadProcess.h"

namespace {

constexpr const wchar_t* BricscadClassId = L"{5C1B52E8-3C0F-4D55-9B62-0A51C0DE0001}";

// Polls Condition every 50 ms for up to Seconds.
template <typename TCondition>
bool WaitFor(TCondition Condition, int Seconds = 30) {
  for (int I = 0; I < Seconds * 20; ++I) {
    if (Condition()) return true;
    Sleep(50);
  }
  return Condition();
}

// The program started in its own folder; ended at the end if still running.
class TProgram {
 public:
  explicit TProgram(const std::filesystem::path& Directory) {
    const std::filesystem::path Copy = Directory / "qrcode.exe";
    std::filesystem::copy_file(ExecutablePath().parent_path() / "qrcode.exe", Copy);
    std::wstring Command = L"\"" + Copy.wstring() + L"\"";
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    // A copy made a moment ago may not start at once under a busy Wine (the
    // first start of a new prefix): tried again for a few seconds.
    const auto Start = [&] {
      return CreateProcessW(Copy.c_str(), Command.data(), nullptr, nullptr, FALSE, 0, nullptr, Directory.c_str(),
                            &Startup, &FProcess) != 0;
    };
    if (!WaitFor(Start, 5)) throw std::runtime_error("cannot start qrcode.exe");
    WaitFor([this] { return (FWindow = TopWindow(L"QRCODE.TForm77")) != nullptr; });
  }
  ~TProgram() {
    if (Exit(0) == STILL_ACTIVE) {
      TerminateProcess(FProcess.hProcess, 1);
      WaitForSingleObject(FProcess.hProcess, 10000);
    }
    CloseHandle(FProcess.hThread);
    CloseHandle(FProcess.hProcess);
  }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  HWND Window() const { return FWindow; }
  HWND Control(const wchar_t* Class, const wchar_t* Caption) const {
    return FindWindowExW(FWindow, nullptr, Class, Caption);
  }
  // The memo: the one multi-line edit control.
  HWND Memo() const {
    for (HWND Child = FindWindowExW(FWindow, nullptr, L"Edit", nullptr); Child;
         Child = FindWindowExW(FWindow, Child, L"Edit", nullptr))
      if (GetWindowLongW(Child, GWL_STYLE) & ES_MULTILINE) return Child;
    return nullptr;
  }
  DWORD Exit(DWORD Milliseconds) const {
    WaitForSingleObject(FProcess.hProcess, Milliseconds);
    DWORD Code = STILL_ACTIVE;
    GetExitCodeProcess(FProcess.hProcess, &Code);
    return Code;
  }
  // Whether the window still answers its messages.
  bool Answers() const {
    DWORD_PTR Result = 0;
    return SendMessageTimeoutW(FWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &Result) != 0;
  }
  // An error box of the program, if one is shown.
  HWND ErrorBox() const { return TopWindow(L"#32770"); }
  // What the box of the program says, if one is shown (for a failure's message).
  std::string BoxText() const;
  // Its list to choose from, if one is shown.
  HWND ChoiceList() const { return TopWindow(L"QRCODE.Choice"); }

 private:
  // A shown top-level window of this process (other programs, other tests
  // may show windows of the same class).
  HWND TopWindow(const wchar_t* ClassName) const {
    struct TSearch {
      DWORD Process;
      const wchar_t* Class;
      HWND Found;
    } Search{FProcess.dwProcessId, ClassName, nullptr};
    EnumWindows(
        [](HWND Window, LPARAM Parameter) -> BOOL {
          auto* S = reinterpret_cast<TSearch*>(Parameter);
          DWORD Process = 0;
          GetWindowThreadProcessId(Window, &Process);
          wchar_t Class[64] = L"";
          GetClassNameW(Window, Class, 64);
          if (Process == S->Process && std::wstring(Class) == S->Class && IsWindowVisible(Window)) {
            S->Found = Window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
  }

  PROCESS_INFORMATION FProcess{};
  HWND FWindow = nullptr;
};

std::string TProgram::BoxText() const {
  const HWND Box = ErrorBox();
  if (!Box) return "no box";
  std::wstring Message;
  EnumChildWindows(
      Box,
      [](HWND Child, LPARAM Parameter) -> BOOL {
        wchar_t Text[1024] = L"";
        SendMessageW(Child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(Text));
        *reinterpret_cast<std::wstring*>(Parameter) += std::wstring(Text) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Message));
  return UTF16ToUTF8(std::u16string(Message.begin(), Message.end()));
}

// Each character as a key press of its own, as an input method delivers text.
void TypeText(const std::wstring& Text) {
  for (wchar_t C : Text) {
    INPUT Input{};
    Input.type = INPUT_KEYBOARD;
    Input.ki.wScan = C;
    Input.ki.dwFlags = KEYEVENTF_UNICODE;
    SendInput(1, &Input, sizeof Input);
    Input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(1, &Input, sizeof Input);
  }
}

// The place travels with the button events (absolute coordinates): a
// cursor moved apart from them may not have arrived when they do, and the
// click would land where the last one did.
void ClickOn(HWND Control) {
  RECT Area;
  GetWindowRect(Control, &Area);
  const int X = (Area.left + Area.right) / 2, Y = (Area.top + Area.bottom) / 2;
  SetCursorPos(X, Y);
  INPUT Input[3]{};
  for (INPUT& Event : Input) {
    Event.type = INPUT_MOUSE;
    Event.mi.dx = MulDiv(X, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    Event.mi.dy = MulDiv(Y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  Input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, Input, sizeof(INPUT));
}

// Asked of the control itself: for another process's window GetWindowText
// reads only the caption it was created with.
std::wstring TextOf(HWND Window) {
  const auto Length = static_cast<std::size_t>(SendMessageW(Window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring Text(Length + 1, L'\0');
  Text.resize(static_cast<std::size_t>(
      SendMessageW(Window, WM_GETTEXT, static_cast<WPARAM>(Text.size()), reinterpret_cast<LPARAM>(Text.data()))));
  return Text;
}

std::string Utf8(const std::filesystem::path& Path) {
  const std::u8string Text = Path.u8string();
  return std::string(Text.begin(), Text.end());
}

}  // namespace

TEST(EndToEnd, TypedTextIsInsertedIntoTheRunningCadApplication) {
  const TTempDirectory Temp("qrcode-e2e");
  RegisterProgId(L"BricscadApp.AcadApplication", BricscadClassId);
  const TFakeCadProcess Cad(BricscadClassId, Temp.Path() / "cad.log");
  const std::filesystem::path Folder = Temp.Path() / "tool";
  std::filesystem::create_directories(Folder);
  const TProgram Program(Folder);
  ASSERT_NE(Program.Window(), nullptr);

  // The memo has the focus at the start: select its text and type over it.
  const HWND Memo = Program.Memo();
  ASSERT_NE(Memo, nullptr);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == Program.Window(); }, 10));
  SendMessageW(Memo, EM_SETSEL, 0, -1);
  TypeText(L"品番 QR-42");
  ASSERT_TRUE(WaitFor([&] { return TextOf(Memo) == L"品番 QR-42"; }, 10))
      << "typed into the memo, which holds: " << Utf8(std::filesystem::path(TextOf(Memo)));

  ClickOn(Program.Control(L"Button", L"2. BricsCAD へ挿入"));
  const std::string Script = Utf8(Folder / "makeQRCode.lsp");
  std::string Literal;
  for (char C : Script) Literal += C == '\\' ? std::string("\\\\") : std::string(1, C);
  const std::string Load = "Document.SendCommand call \"(load \"" + Literal + "\")(princ)\r\"";
  EXPECT_TRUE(WaitFor([&] {
    for (const std::string& Call : Cad.Calls())
      if (Call == Load) return true;
    return false;
  })) << "the load command for the script beside the executable";
  EXPECT_TRUE(std::filesystem::exists(Folder / "makeQRCode.lsp"));
  EXPECT_TRUE(Program.Answers()) << "the window stays usable";

  // Closed the normal way, it keeps the text and the settings beside itself.
  PostMessageW(Program.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Program.Exit(20000), 0u);
  // In the default code page where it holds the text (Shift JIS), else
  // whole as UTF-8 with its mark.
  EXPECT_EQ(FileText(Folder / "QRCodeTextTemp.txt"),
            GetACP() == 932 ? "\x95\x69\x94\xd4 QR-42" : "\xEF\xBB\xBF\xE5\x93\x81\xE7\x95\xAA QR-42");
  EXPECT_NE(FileText(Folder / "qrcode.ini").find("[TargetCAD]\r\nProgId=BricscadApp.AcadApplication\r\n"),
            std::string::npos);
}

TEST(EndToEnd, WithoutACadApplicationTheErrorBoxSaysWhy) {
  const TTempDirectory Temp("qrcode-e2e-none");
  RegisterProgId(L"BricscadApp.AcadApplication", BricscadClassId);
  const TProgram Program(Temp.Path());
  ASSERT_NE(Program.Window(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == Program.Window(); }, 10));
  ClickOn(Program.Control(L"Button", L"2. BricsCAD へ挿入"));
  HWND Box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (Box = Program.ErrorBox()) != nullptr; })) << "an error box";
  EXPECT_EQ(TextOf(Box), L"QRCODE 1.31");
  std::wstring Message;
  EnumChildWindows(
      Box,
      [](HWND Child, LPARAM Parameter) -> BOOL {
        *reinterpret_cast<std::wstring*>(Parameter) += TextOf(Child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Message));
  EXPECT_NE(Message.find(L"BricsCAD (BricscadApp.AcadApplication) に接続できません"), std::wstring::npos);
  EXPECT_NE(Message.find(L"0x800401E3"), std::wstring::npos) << "registered, not running";
  EXPECT_NE(Message.find(L"CAD アプリケーションが起動していません"), std::wstring::npos)
      << "what the code means, in Japanese";
  EXPECT_NE(Message.find(L"makeQRCode.lsp"), std::wstring::npos) << "how to load the script by hand";
  PostMessageW(Box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitFor([&] { return Program.ErrorBox() == nullptr; }, 10));
  EXPECT_TRUE(Program.Answers()) << "the window goes on";
  PostMessageW(Program.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Program.Exit(20000), 0u);
}

TEST(EndToEnd, TheSessionsEndSavesTextAndSettings) {
  const TTempDirectory Temp("qrcode-e2e-end");
  const TProgram Program(Temp.Path());
  ASSERT_NE(Program.Window(), nullptr);
  SendMessageW(Program.Memo(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept at log-off"));
  // Windows asks, then tells the window the session ends, then ends the
  // process without a WM_CLOSE.
  DWORD_PTR Answer = 0;
  SendMessageTimeoutW(Program.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &Answer);
  EXPECT_EQ(Answer, static_cast<DWORD_PTR>(TRUE)) << "the window lets the session end";
  SendMessageTimeoutW(Program.Window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &Answer);
  EXPECT_EQ(FileText(Temp.Path() / "QRCodeTextTemp.txt"), "kept at log-off");
  EXPECT_NE(FileText(Temp.Path() / "qrcode.ini").find("[QRCODE]\r\nVersion="), std::string::npos);
}

// A user updates a code of the drawing open in the CAD application: the
// button lists the drawing's codes, Down and Enter choose the second, and
// the insertion sends the script that redefines that block.
TEST(EndToEnd, ACodeOfTheOpenDrawingIsChosenAndRedefined) {
  const TTempDirectory Temp("qrcode-e2e-update");
  RegisterProgId(L"BricscadApp.AcadApplication", BricscadClassId);
  const std::filesystem::path Csv = Temp.Path() / "codes.csv", Drawing = Temp.Path() / "drawing.dxf";
  std::ofstream(Csv, std::ios::binary) << "name,text\nQR_A,FIRST CODE\nQR_B,SECOND CODE\n";
  {
    std::istringstream In;
    std::ostringstream Out, Err;
    ASSERT_EQ(RunCli({"--batch", Utf8(Csv), "-f", "dxf", "--layout", "2", "-o", Utf8(Drawing)}, In, Out, Err), 0)
        << Err.str();
  }
  const TFakeCadProcess Cad(BricscadClassId, Temp.Path() / "cad.log", L"--drawing \"" + Drawing.wstring() + L"\"");
  const std::filesystem::path Folder = Temp.Path() / "tool";
  std::filesystem::create_directories(Folder);
  const TProgram Program(Folder);
  ASSERT_NE(Program.Window(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == Program.Window(); }, 10));

  ClickOn(Program.Control(L"Button", L"図面のQR…"));
  HWND List = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (List = Program.ChoiceList()) != nullptr; })) << "the list of the drawing's codes";
  const HWND Lines = FindWindowExW(List, nullptr, L"ListBox", nullptr);
  ASSERT_EQ(SendMessageW(Lines, LB_GETCOUNT, 0, 0), 2);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == List; }, 10));
  for (const WORD Key : {static_cast<WORD>(VK_DOWN), static_cast<WORD>(VK_RETURN)}) {
    INPUT Input[2]{};
    Input[0].type = Input[1].type = INPUT_KEYBOARD;
    Input[0].ki.wVk = Input[1].ki.wVk = Key;
    Input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, Input, sizeof(INPUT));
  }
  ASSERT_TRUE(WaitFor([&] { return TextOf(Program.Memo()) == L"SECOND CODE"; }, 20)) << "the chosen code's text";
  EXPECT_EQ(Program.ChoiceList(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Program.Window()));
  EXPECT_EQ(GetForegroundWindow(), Program.Window()) << "the window in front again after the choice";
  ASSERT_TRUE(Program.Answers()) << "the window takes input again";

  ClickOn(Program.Control(L"Button", L"2. BricsCAD へ挿入"));
  EXPECT_TRUE(WaitFor([&] {
    for (const std::string& Call : Cad.Calls())
      if (Call.starts_with("Document.SendCommand call \"(load ")) return true;
    return false;
  })) << "the script loaded; the program's box: "
      << Program.BoxText() << "; the script is there: " << std::filesystem::exists(Folder / "makeQRCode.lsp")
      << "; the window enabled: " << IsWindowEnabled(Program.Window())
      << ", in front: " << (GetForegroundWindow() == Program.Window()) << "; calls: " << Cad.Calls().size();
  const std::string Script = FileText(Folder / "makeQRCode.lsp");
  EXPECT_NE(Script.find("(cons 2 \"QR_B\")"), std::string::npos) << "the block redefined under its name";
  PostMessageW(Program.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Program.Exit(20000), 0u);
}
