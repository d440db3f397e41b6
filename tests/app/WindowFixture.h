#pragma once
// A window in a temporary directory of its own (settings, text file), with
// errors recorded instead of shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FormDriver.h"
#include "app/Form77.h"
#include "app/controls/Dialogs.h"
#include "cad/CadServices.h"
#include "qrcode/ErrorCorrection.h"
#include "support/Environment.h"
#include "support/FileText.h"
#include "support/TempDirectory.h"

class WindowTest : public ::testing::Test {
 protected:
  // The window's boxes, recorded in the fixture instead of shown.
  class TRecordingDialogs : public TDialogs {
   public:
    explicit TRecordingDialogs(WindowTest& Test) : T(Test) {}
    void ReportError(const std::string& Message) override { T.Errors.push_back(Message); }
    void Inform(const std::string& Message) override { T.Notes.push_back(Message); }
    bool AskYesNo(const std::string& Message) override {
      T.Questions.push_back(Message);
      return T.Answer;
    }
    std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                         const std::vector<std::string>& Lines) override {
      return T.Chooser ? T.Chooser(Title, Prompt, Lines) : std::nullopt;
    }
    std::optional<std::filesystem::path> ChooseDrawingFile(const std::filesystem::path& Folder) override {
      T.DrawingFolders.push_back(Folder);
      return T.DrawingFile;
    }

   private:
    WindowTest& T;
  };

  std::unique_ptr<TTempDirectory> Temporary;
  std::filesystem::path Directory;
  std::vector<std::string> Errors;
  // What the window told the user in information boxes.
  std::vector<std::string> Notes;
  // The questions the window asked, and the answer it gets to the next.
  std::vector<std::string> Questions;
  bool Answer = false;
  // The user's choice from a list; none without it.
  std::function<std::optional<std::size_t>(const std::string& Title, const std::string& Prompt,
                                           const std::vector<std::string>& Lines)>
      Chooser;
  // The drawing file the user opens (none: the box is cancelled), and the
  // folder each box started in.
  std::optional<std::filesystem::path> DrawingFile;
  std::vector<std::filesystem::path> DrawingFolders;
  // What the window reaches the CAD application with.
  TCadServices Cad = PlatformCadServices();
  std::unique_ptr<TFormDriver> Driver = MakeFormDriver();
  std::unique_ptr<TForm77> Form;
  // The window writes the version override as it previews; each test's
  // changes end with the test.
  std::optional<TForcedVersionScope> ForcedVersion;

  void SetUp() override {
    ForcedVersion.emplace();
    Temporary = std::make_unique<TTempDirectory>("qrcode-window");
    Directory = Temporary->Path();
    // The user's own folder, where what cannot be saved beside the
    // executable goes: inside the test's directory, never the user's.
    SetEnvironment("XDG_STATE_HOME", (Directory / "state").string());
    SetEnvironment("LOCALAPPDATA", (Directory / "state").string());
  }
  void TearDown() override {
    Form.reset();
    ForcedVersion.reset();
    Temporary.reset();
  }

  std::filesystem::path Executable() const { return Directory / "qrcode"; }
  std::filesystem::path Settings() const { return Directory / "qrcode.ini"; }
  std::filesystem::path TextFile() const { return Directory / "QRCodeTextTemp.txt"; }
  // The user's own folder as the program names it (XDG_STATE_HOME/qrcode, LOCALAPPDATA\QRCODE).
  std::filesystem::path OwnFolder() const {
#ifdef _WIN32
    return Directory / "state" / "QRCODE";
#else
    return Directory / "state" / "qrcode";
#endif
  }

  void Write(const std::filesystem::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
  }
  static std::string Read(const std::filesystem::path& Path) { return FileText(Path); }

  // The language of the user's system the window is opened on: the
  // Japanese edition unless a test asks for another.
  std::string SystemLanguage = "ja";
  void Open() {
    Form = std::make_unique<TForm77>(Driver->MakeBackend(std::make_shared<TRecordingDialogs>(*this)), Executable(), Cad,
                                     SystemLanguage);
  }
  // Closes the window as the program's end does: FormDestroy runs.
  void Close() { Form.reset(); }

  // What a user does with the controls.
  void UserClick(const char* Name) { Driver->Click(Name); }
  void UserSelect(const char* ComboName, int Index) { Driver->Select(ComboName, Index); }
  void UserType(const char* ComboName, const std::u16string& Text) { Driver->Type(ComboName, Text); }
  void UserLeave(const char* ComboName) { Driver->Leave(ComboName); }
  void UserTypeInto(const char* EditName, const std::u16string& Text) { Driver->TypeInto(EditName, Text); }
};
