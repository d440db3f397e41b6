// Start-up and exit: settings, text file, the first preview.

#include <cstring>

#include "WindowFixture.h"
#include "platform/AnsiText.h"

TEST_F(WindowTest, FirstStartWithoutFiles) {
  Open();
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 3);
  EXPECT_EQ(Form->ComboBox1->Text(), u"4");
  EXPECT_EQ(Form->ComboBox1->Items().size(), 40u);
  EXPECT_EQ(Form->ComboBox2->Text(), u"M ~15%");
  EXPECT_EQ(Form->Edit3->Text(), u"1.0");
  EXPECT_TRUE(Form->CheckBox1->Checked());
  EXPECT_FALSE(Form->CheckBox2->Checked());
  EXPECT_FALSE(Form->CheckBox3->Checked());
  EXPECT_EQ(Form->Backend().Caption(), u"QRCODE 1.31 [ BricsCAD ]");
  EXPECT_EQ(Form->Button4->Caption(), u"2. BricsCAD へ挿入");
  EXPECT_EQ(Form->Memo1->Text(), u"QRCODE Ver.1.20\r\nfor BricsCAD\r\n");
  ASSERT_NE(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->Image1->Picture()->Width, 41);
  EXPECT_EQ(Form->Label8->Caption(), u"41 x 41");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_QRCODE Ver120 for BricsCAD");
  EXPECT_FALSE(Form->Button2->Visible());
  EXPECT_FALSE(Form->Button3->Visible());
  EXPECT_TRUE(Errors.empty());
}

TEST_F(WindowTest, StoredValues) {
  struct TCase {
    const char* Why;
    std::string Ini;
    int Version;  // index of ComboBox1 after start-up (before growth: short text)
    int Level;
    int Chosen;  // 1, 2 or 3
  };
  const TCase Cases[] = {
      {"version 40 is outside the list", "[QRCODE]\r\nVersion=40\r\n", 3, 1, 1},
      {"version -1", "[QRCODE]\r\nVersion=-1\r\n", 3, 1, 1},
      {"version not a number", "[QRCODE]\r\nVersion=abc\r\n", 3, 1, 1},
      {"version 0", "[QRCODE]\r\nVersion=0\r\n", 0, 1, 1},
      {"version in hexadecimal", "[qrcode]\r\nversion=0x0A\r\n", 10, 1, 1},
      {"level out of range", "[QRCODE]\r\nErrorLevel=4\r\n", 3, -1, 1},
      {"level H", "[QRCODE]\r\nErrorLevel=3\r\n", 3, 3, 1},
      {"Brics 2 is true, empty ARES is false", "[TargetCAD]\r\nBrics=2\r\nARES=\r\n", 3, 1, 1},
      {"all three false", "[TargetCAD]\r\nBrics=0\r\nARES=0\r\nDraft=0\r\n", 3, 1, 1},
      {"all three true", "[TargetCAD]\r\nBrics=1\r\nARES=1\r\nDraft=1\r\n", 3, 1, 3},
      {"ARES and BricsCAD", "[TargetCAD]\r\nBrics=1\r\nARES=1\r\nProgId=DraftSight_AC_X.AcadApplication\r\n", 3, 1, 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Write(Settings(), C.Ini);
    Write(TextFile(), "1");  // fits every version, so the list keeps its index
    Open();
    EXPECT_EQ(Form->ComboBox1->ItemIndex(), C.Version);
    EXPECT_EQ(Form->ComboBox2->ItemIndex(), C.Level);
    EXPECT_EQ(Form->CheckBox1->Checked(), C.Chosen == 1);
    EXPECT_EQ(Form->CheckBox2->Checked(), C.Chosen == 2);
    EXPECT_EQ(Form->CheckBox3->Checked(), C.Chosen == 3);
    const char16_t* Ids[] = {u"BricscadApp.AcadApplication", u"PCAD_AC_X.AcadApplication",
                             u"DraftSight_AC_X.AcadApplication"};
    EXPECT_EQ(TargetProgId, Ids[C.Chosen - 1]);
    EXPECT_EQ(Form->Image1->Picture() != nullptr, C.Level >= 0) << "no level, no symbol";
    Close();
  }
}

TEST_F(WindowTest, ExitWritesAllSevenKeysAndKeepsForeignLines) {
  Write(Settings(), "; kept comment\r\n[qrcode]\r\nVERSION=7\r\nOther=keep\r\n\r\n[Foreign]\r\nx = y\r\n");
  Open();
  UserClick("CheckBox2");
  Form->Edit3->SetText(u"2.5");
  Close();
  EXPECT_EQ(
      Read(Settings()),
      "; kept comment\r\n[qrcode]\r\nVersion=7\r\nOther=keep\r\nErrorLevel=1\r\nScale=2.5\r\n\r\n"
      "[Foreign]\r\nx = y\r\n\r\n[TargetCAD]\r\nProgId=PCAD_AC_X.AcadApplication\r\nBrics=0\r\nARES=1\r\nDraft=0\r\n");
  Open();
  EXPECT_TRUE(Form->CheckBox2->Checked());
  EXPECT_EQ(Form->Edit3->Text(), u"2.5");
}

// Any CAD application of the list beside the boxes: it clears the three
// boxes, names itself in the caption and on the insertion button, is kept
// in a key of its own and comes back at the next start; a box chosen again
// empties that key.
TEST_F(WindowTest, ATargetFromTheListClearsTheBoxesAndComesBack) {
  const auto Shows = [&](const char* Name) {
    const std::u16string Wide(Name, Name + std::strlen(Name));
    EXPECT_TRUE(Form->Backend().Caption().ends_with(u" [ " + Wide + u" ]"));
    EXPECT_EQ(Form->Button4->Caption(), u"2. " + Wide + u" へ挿入");
    EXPECT_EQ(Form->ComboBox3->Text(), Wide);
  };
  Open();
  Shows("BricsCAD");
  UserSelect("ComboBox3", 3);
  Shows("AutoCAD");
  EXPECT_FALSE(Form->CheckBox1->Checked() || Form->CheckBox2->Checked() || Form->CheckBox3->Checked());
  EXPECT_EQ(TargetProgId, u"AutoCAD.Application");
  Close();
  EXPECT_NE(Read(Settings())
                .find("[TargetCAD]\r\nProgId=AutoCAD.Application\r\nBrics=0\r\nARES=0\r\nDraft=0\r\n"
                      "Application=AutoCAD\r\n"),
            std::string::npos)
      << Read(Settings());
  Open();
  Shows("AutoCAD");
  EXPECT_FALSE(Form->CheckBox1->Checked() || Form->CheckBox2->Checked() || Form->CheckBox3->Checked());
  // IJCAD and GstarCAD share an identifier: the name chosen is the one kept.
  UserSelect("ComboBox3", 5);
  Shows("GstarCAD");
  UserClick("CheckBox2");
  Shows("ARES");
  EXPECT_TRUE(Form->CheckBox2->Checked());
  Close();
  EXPECT_NE(Read(Settings()).find("ARES=1\r\nDraft=0\r\nApplication=\r\n"), std::string::npos) << Read(Settings());
  Open();
  Shows("ARES");
  // Choosing a box's application from the list checks its box.
  UserSelect("ComboBox3", 2);
  Shows("DraftSight");
  EXPECT_TRUE(Form->CheckBox3->Checked());
  EXPECT_FALSE(Form->CheckBox2->Checked());
  Close();
}

TEST_F(WindowTest, NewSettingsFileAndTypedValues) {
  // A typed version is stored as if it had been chosen, and comes back.
  Open();
  UserType("ComboBox1", u"7");
  Close();
  const std::string Ini = Read(Settings());
  EXPECT_NE(Ini.find("[QRCODE]\r\nVersion=6\r\nErrorLevel=1\r\nScale=1.0\r\n"), std::string::npos) << Ini;
  EXPECT_NE(Ini.find("[TargetCAD]\r\nProgId=BricscadApp.AcadApplication\r\nBrics=1\r\nARES=0\r\nDraft=0\r\n"),
            std::string::npos);
  Open();
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 6);
  // What is no version or level keeps the last one: -1 is never stored.
  UserType("ComboBox1", u"abc");
  UserType("ComboBox2", u"X");
  Close();
  EXPECT_NE(Read(Settings()).find("[QRCODE]\r\nVersion=6\r\nErrorLevel=1\r\n"), std::string::npos) << Read(Settings());
}

TEST_F(WindowTest, TextFileEncodings) {
  struct TCase {
    const char* Why;
    std::string Stored;
    std::u16string Memo;
    std::string Saved;
  };
  const TCase Cases[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF\xE6\x97\xA5\r\nb", u"日\r\nb", "\xEF\xBB\xBF\xE6\x97\xA5\r\nb"},
      {"UTF-16 LE with mark", std::string("\xFF\xFE\xE5\x65\n\0", 6), u"日\r\n",
       std::string("\xFF\xFE\xE5\x65\r\0\n\0", 8)},
      {"UTF-16 BE with mark", std::string("\xFE\xFF\x65\xE5\0a", 6), u"日a", std::string("\xFE\xFF\x65\xE5\0a", 6)},
      {"no mark, bare LF", "one\ntwo\n", u"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      // Read in the default code page where it holds the bytes (Windows-1252
      // does), else held byte for byte; written back unchanged either way.
      {"no mark, not UTF-8: kept byte for byte", "caf\xE9 \x81\x82\r\n",
       FromAnsiExact("caf\xE9 \x81\x82\r\n").value_or(u"caf\xDCE9 \xDC81\xDC82\r\n"), "caf\xE9 \x81\x82\r\n"},
      {"empty", "", u"", ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Write(TextFile(), C.Stored);
    Open();
    EXPECT_EQ(Form->Memo1->Text(), C.Memo);
    Close();
    EXPECT_EQ(Read(TextFile()), C.Saved);
  }
}

TEST_F(WindowTest, FailedSettingsWriteStillSavesTheText) {
  std::filesystem::create_directories(Settings());  // a directory where the file should be
  Open();
  Form->Memo1->SetText(u"last words");
  Close();
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  ASSERT_EQ(Notes.size(), 1u);
  const std::u8string Own = OwnFolder().u8string();
  EXPECT_NE(Notes[0].find(" に保存しました。"), std::string::npos) << Notes[0];
  EXPECT_NE(Notes[0].find(std::string(Own.begin(), Own.end())), std::string::npos) << Notes[0];
  EXPECT_EQ(Read(TextFile()), "last words");
  EXPECT_TRUE(std::filesystem::exists(OwnFolder() / "qrcode.ini"));
}

// What cannot be saved beside the executable at the close is saved in the
// user's own folder, an information box says where (once, not at every
// close), and the next start reads it from there: the typed text is not lost.
TEST_F(WindowTest, AFolderThatCannotBeWrittenKeepsTheTextInTheUsersFolder) {
  std::filesystem::create_directories(TextFile() / "inside");  // a folder where the text file belongs
  std::filesystem::create_directories(Settings() / "inside");
  Open();
  Form->Memo1->SetText(u"typed before the close");
  UserSelect("ComboBox1", 8);
  Close();
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  ASSERT_EQ(Notes.size(), 1u) << "one box";
  const std::u8string Own = OwnFolder().u8string();
  EXPECT_NE(Notes[0].find(std::string(Own.begin(), Own.end()) + " に保存しました"), std::string::npos) << Notes[0];
  EXPECT_EQ(Read(OwnFolder() / "QRCodeTextTemp.txt"), "typed before the close");
  Open();
  EXPECT_EQ(Form->Memo1->Text(), u"typed before the close");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 8);
  Form->Memo1->SetText(u"and again");
  Close();
  EXPECT_EQ(Notes.size(), 1u) << "said the first time only";
  EXPECT_TRUE(Errors.empty());
  Open();
  EXPECT_EQ(Form->Memo1->Text(), u"and again");
  Close();
}

// A copy of the program in a folder the user can write keeps its own files,
// whatever the user's folder holds (an installed program's newer text).
TEST_F(WindowTest, APortableCopyKeepsItsOwnFiles) {
  Write(TextFile(), "portable-text-1");
  Write(Settings(), "[QRCODE]\r\nVersion=4\r\n");
  std::filesystem::create_directories(OwnFolder());
  Write(OwnFolder() / "QRCodeTextTemp.txt", "the installed program's text");
  Write(OwnFolder() / "qrcode.ini", "[QRCODE]\r\nVersion=20\r\n");
  const auto Later = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
  std::filesystem::last_write_time(OwnFolder() / "QRCodeTextTemp.txt", Later);
  std::filesystem::last_write_time(OwnFolder() / "qrcode.ini", Later);
  Open();
  EXPECT_EQ(Form->Memo1->Text(), u"portable-text-1");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 4);
  Close();
  EXPECT_EQ(Read(TextFile()), "portable-text-1");
  EXPECT_EQ(Read(OwnFolder() / "QRCodeTextTemp.txt"), "the installed program's text");
  EXPECT_TRUE(Errors.empty() && Notes.empty());
}

// A chosen application the window does not list stays in the settings as
// written while the user chooses no other target; choosing one replaces it.
TEST_F(WindowTest, AChosenApplicationTheWindowDoesNotListIsKept) {
  std::string Entries;
  for (int I = 1; I <= 33; ++I) Entries += "Cad" + std::to_string(I) + "=Cad" + std::to_string(I) + ".Application\r\n";
  struct TCase {
    const char* Why;
    std::string Name;
  };
  const TCase Cases[] = {
      {"a name no table knows", "NoSuchCAD"},
      {"the 33rd entry, past those listed", "Cad33"},
      {"a name longer than a value is read", std::string(2048, 'N')},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    const std::string Stored = "[CADApplications]\r\n" + Entries + "[TargetCAD]\r\nApplication=" + C.Name + "\r\n";
    Write(Settings(), Stored);
    Open();
    EXPECT_TRUE(Form->CheckBox1->Checked()) << "the boxes choose meanwhile";
    Close();
    EXPECT_NE(Read(Settings()).find("Application=" + C.Name + "\r\n"), std::string::npos);
    Open();
    UserClick("CheckBox2");
    Close();
    EXPECT_NE(Read(Settings()).find("Application=\r\n"), std::string::npos) << "another target chosen";
  }
}

// A text file longer than any code can hold (a log saved over it, say) is
// not read into the memo: a note says so, with its size, and the file stays
// as it was at the close unless a new text was typed.
TEST_F(WindowTest, ATextFileTooLargeForAnyCodeIsNotReadAndKept) {
  const std::string Huge = std::string(MostTextLength, 'x') + "\r\nthe line past the limit";
  Write(TextFile(), Huge);
  Open();
  EXPECT_EQ(Form->Memo1->Text().find(u"xxx"), std::u16string::npos) << "not read";
  ASSERT_EQ(Notes.size(), 1u);
  EXPECT_NE(Notes[0].find(std::to_string(Huge.size()) + " バイトあり"), std::string::npos) << Notes[0];
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  Close();
  EXPECT_TRUE(Read(TextFile()) == Huge) << "the file was replaced";

  Open();
  Form->Memo1->SetText(u"a new text");
  Close();
  EXPECT_EQ(Read(TextFile()), "a new text");
  EXPECT_EQ(Notes.size(), 2u);

  // At the limit the file is read.
  Write(TextFile(), std::string(MostTextLength, '7'));
  Open();
  EXPECT_TRUE(Form->Memo1->Text() == std::u16string(MostTextLength, u'7'));
  EXPECT_EQ(Notes.size(), 2u);
  Close();
}

// A text the window saved reads again at the next start, whatever line
// breaks it was read with and whatever encoding it is saved in: LF breaks
// become CR LF (65,000 bytes saved as 71,500), UTF-16 doubles the bytes.
TEST_F(WindowTest, ATextTheWindowSavedAlwaysReadsAgain) {
  std::string Lines;
  while (Lines.size() < 65000) Lines += "123456789\n";
  struct TCase {
    const char* Why;
    std::string File;
  };
  const TCase Cases[] = {
      {"LF breaks, no mark", Lines},
      {"UTF-16 with its mark", "\xFF\xFE" +
                                   [&] {
                                     std::string Wide;
                                     for (char C : Lines) Wide += std::string{C, '\0'};
                                     return Wide;
                                   }()},
      {"every character a line break", std::string(MostTextLength, '\n')},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Write(TextFile(), C.File);
    Open();
    const std::u16string Loaded = Form->Memo1->Text();
    EXPECT_GT(Loaded.size(), 60000u);
    Close();
    EXPECT_GT(Read(TextFile()).size(), C.File.size()) << "saved with CR LF";
    Open();
    EXPECT_TRUE(Form->Memo1->Text() == Loaded) << "read again whole";
    Close();
    EXPECT_TRUE(Notes.empty()) << Notes[0];
  }
}
