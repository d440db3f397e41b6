// What the user types and what is stored comes back as it went in: real key
// presses into the lists and the memo, stored characters, stored bytes.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <tuple>

#include "QtAccess.h"
#include "WindowFixture.h"
#include "app/LosslessUtf8.h"
#include "drawing/BlockDxf.h"
#include "qrcode/QRCodeSymbol.h"

namespace {

class UserInputTest : public WindowTest {
 protected:
  QPlainTextEdit* Memo() const { return QtChild<QPlainTextEdit>(*Form, "Memo1"); }
  void ShowActive() {
    Form->Show();
    QApplication::setActiveWindow(QtWindow(*Form));
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindow(*Form)));
  }
  // Puts the memo's cursor at Position of its document.
  void PlaceCursor(int Position) {
    QTextCursor Cursor = Memo()->textCursor();
    Cursor.setPosition(Position);
    Memo()->setTextCursor(Cursor);
  }
};

}  // namespace

TEST_F(UserInputTest, TypedVersionIsKeptAndInserted) {
  Open();
  QLineEdit* Field = QtChild<QComboBox>(*Form, "ComboBox1")->lineEdit();
  Field->selectAll();
  QTest::keyClicks(Field, "9");
  EXPECT_EQ(Form->ComboBox1->Text(), u"9");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), -1);
  ASSERT_NE(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->Label8->Caption(), u"61 x 61") << "the preview is the typed version, as the insertion will be";
  QTest::keyClicks(Field, "1");
  EXPECT_EQ(Form->ComboBox1->Text(), u"91") << "every key press keeps what was typed";
  QTest::keyClick(Field, Qt::Key_Backspace);
  EXPECT_EQ(Form->ComboBox1->Text(), u"9");
  EXPECT_EQ(Form->Label8->Caption(), u"61 x 61");
  // A level typed as a letter selects it.
  QLineEdit* Level = QtChild<QComboBox>(*Form, "ComboBox2")->lineEdit();
  Level->selectAll();
  QTest::keyClicks(Level, "h");
  EXPECT_EQ(Form->ComboBox2->ItemIndex(), 3);
  // After a click into the list's text (nothing selected), at its end or
  // its start, the letter typed selects its level too.
  for (const auto& [Key, Start, Expected] : {std::tuple{"l", false, 0}, std::tuple{"Q", true, 2}}) {
    Level->deselect();
    Level->setCursorPosition(Start ? 0 : static_cast<int>(Level->text().size()));
    QTest::keyClicks(Level, Key);
    EXPECT_EQ(Form->ComboBox2->ItemIndex(), Expected) << Key;
  }
  Level->selectAll();
  QTest::keyClicks(Level, "h");
  // The insertion builds version 9 from the typed text (loaded by hand here).
  QtChild<QPushButton>(*Form, "Button4")->click();
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  EXPECT_TRUE(std::filesystem::exists(Directory / "makeQRCode.lsp"));
  EXPECT_EQ(Form->ProgressBar1->Max(), 61) << "the columns of a version-9 symbol (53 + 8 quiet modules)";
  EXPECT_EQ(Form->Label5->Caption(), u"61\u3000/\u300061");
}

// Where no program drives a CAD application (here), an insertion writes the
// script and says how to load it, the load line on the clipboard, and is
// done; the drawing's codes come from a drawing file the user opens, the
// box starting where the last one was opened from.
TEST_F(UserInputTest, WithoutAutomationTheScriptIsLoadedByHandAndCodesReadFromAFile) {
  Open();
  ShowActive();
  Memo()->setFocus();
  QTest::keyClicks(Memo(), "ROOM 12");
  QtChild<QPushButton>(*Form, "Button4")->click();
  EXPECT_TRUE(Errors.empty()) << Errors[0];
  const std::string Script = (Directory / "makeQRCode.lsp").string();
  const std::string Load = "(load \"" + Script + "\")(princ)";
  ASSERT_EQ(Notes.size(), 1u);
  for (const std::string& Said : {std::string("APPLOAD"), std::string("ドラッグ アンド ドロップ"), Load, Script})
    EXPECT_NE(Notes[0].find(Said), std::string::npos) << Said << "\n" << Notes[0];
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Load);
  EXPECT_NE(Form->Label5->Caption(), u"未完了");

  // A drawing file with the code of another text in block QR_会議室.
  TQRCodeSymbol Symbol;
  Symbol.SetData(u"会議室 A-301");
  std::string Solids;
  AppendBlockSolidLines(Solids, Symbol);
  const std::filesystem::path Drawings = Directory / "図面";
  std::filesystem::create_directories(Drawings);
  const std::filesystem::path File = Drawings / "plan.dxf";
  std::ofstream(File, std::ios::binary)
      << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n"
         "QR_会議室\n70\n0\n10\n0\n20\n0\n30\n0\n"
      << Solids
      << "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nQR_会議室\n10\n5\n20\n5\n"
         "0\nENDSEC\n0\nEOF\n";
  std::vector<std::string> Listed;
  Chooser = [&](const std::string&, const std::string&, const std::vector<std::string>& Lines) {
    Listed = Lines;
    return std::optional<std::size_t>(0);
  };
  DrawingFile = File;
  QtChild<QPushButton>(*Form, "Button5")->click();
  ASSERT_TRUE(Errors.empty()) << Errors[0];
  ASSERT_EQ(Listed.size(), 1u);
  EXPECT_EQ(Listed[0].rfind("QR_会議室  ", 0), 0u) << Listed[0];
  EXPECT_NE(Listed[0].find("配置 1"), std::string::npos) << Listed[0];
  EXPECT_EQ(Form->Memo1->Text(), u"会議室 A-301");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_会議室");

  // The next box starts in that folder; a file that is gone is said, by name.
  DrawingFile = Drawings / "gone.dxf";
  QtChild<QPushButton>(*Form, "Button5")->click();
  ASSERT_EQ(DrawingFolders.size(), 2u);
  EXPECT_EQ(DrawingFolders[0], std::filesystem::path());
  EXPECT_EQ(DrawingFolders[1], Drawings);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("gone.dxf"), std::string::npos) << Errors[0];
  // Cancelled: nothing more.
  DrawingFile.reset();
  QtChild<QPushButton>(*Form, "Button5")->click();
  EXPECT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Form->Memo1->Text(), u"会議室 A-301");
}

// In a fresh folder (the design's text needs version 3), the keys 1 and 0
// typed into the version list give version 10, and Tab leaves it there.
TEST_F(UserInputTest, KeysOneThenZeroGiveVersionTen) {
  Open();
  ShowActive();
  QLineEdit* Field = QtChild<QComboBox>(*Form, "ComboBox1")->lineEdit();
  Field->setFocus();
  Field->selectAll();
  QTest::keyClicks(Field, "1");
  EXPECT_EQ(Form->ComboBox1->Text(), u"1");
  EXPECT_EQ(Form->Label8->Caption(), u"37 x 37（3 に拡大）");
  QTest::keyClicks(Field, "0");
  EXPECT_EQ(Form->ComboBox1->Text(), u"10");
  EXPECT_EQ(Form->Label8->Caption(), u"65 x 65");
  QTest::keyClick(Field, Qt::Key_Tab);
  EXPECT_FALSE(Field->hasFocus());
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 9);
  Close();
  EXPECT_NE(Read(Settings()).find("Version=9\r\n"), std::string::npos) << Read(Settings());
}

TEST_F(UserInputTest, MemoKeepsEveryCharacter) {
  struct TCase {
    const char* Why;
    std::u16string In;
    std::u16string Out;
  };
  const std::u16string Long(3000, u'x');
  const std::u16string Emoji = u"😀";
  const TCase Cases[] = {
      {"line and paragraph separators", u"a\u2028b\u2029c", u"a\u2028b\u2029c"},
      {"the document's frame characters", u"\uFDD0x\uFDD1", u"\uFDD0x\uFDD1"},
      {"mixed with line breaks", u"\u2028\r\n\u2029\n\r", u"\u2028\r\n\u2029\r\n\r\n"},
      {"a line longer than any paragraph shown", Long + u"\r\n" + Long, Long + u"\r\n" + Long},
      {"a pair across the display limit", std::u16string(1023, u'y') + Emoji + u"z",
       std::u16string(1023, u'y') + Emoji + u"z"},
      {"a long line with a separator", Long + u"\u2029" + Long, Long + u"\u2029" + Long},
      {"ordinary text", u"日本語\r\nQR", u"日本語\r\nQR"},
  };
  Open();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Form->Memo1->SetText(C.In);
    EXPECT_EQ(Form->Memo1->Text(), C.Out);
  }
  // And through the text file: stored, started, closed without edits.
  Close();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    Write(TextFile(), "\xEF\xBB\xBF" + TextToBytes(C.Out));
    Open();
    Close();
    EXPECT_EQ(Read(TextFile()), "\xEF\xBB\xBF" + TextToBytes(C.Out));
  }
}

TEST_F(UserInputTest, KeysInTheMemo) {
  Open();
  ShowActive();
  EXPECT_EQ(QApplication::focusWidget(), Memo()) << "the focus starts in the memo";
  Form->Memo1->SetText(u"a\u2028");
  PlaceCursor(2);
  QTest::keyClicks(Memo(), "b");
  QTest::keyClick(Memo(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(Memo(), "c");
  QTest::keyClick(Memo(), Qt::Key_Enter);
  EXPECT_EQ(Form->Memo1->Text(), u"a\u2028b\r\nc\r\n") << "every Enter is CR LF; typed letters stay letters";
  EXPECT_EQ(Form->Edit2->Text(), u"QR_a\u2028b c");

  // Enter inside a long line that is shown as several paragraphs.
  Form->Memo1->SetText(std::u16string(2000, u'x'));
  PlaceCursor(1500 + 1);  // one past the paragraph break shown at 1024
  QTest::keyClick(Memo(), Qt::Key_Return);
  EXPECT_EQ(Form->Memo1->Text(), std::u16string(1500, u'x') + u"\r\n" + std::u16string(500, u'x'));

  // Tab moves the focus along the tab order and enters nothing.
  Form->Memo1->SetText(u"tab");
  Memo()->setFocus();
  QTest::keyClick(Memo(), Qt::Key_Tab);
  EXPECT_EQ(Form->Memo1->Text(), u"tab");
  EXPECT_NE(QApplication::focusWidget(), Memo());
}

TEST_F(UserInputTest, PastingALongLine) {
  Open();
  std::u16string Paste(1 << 20, u'p');
  Paste[5000] = 0x2029;
  Form->Memo1->SetText(u"ab");
  PlaceCursor(1);
  QApplication::clipboard()->setText(QString::fromStdU16String(Paste));
  Memo()->paste();
  EXPECT_EQ(Form->Memo1->Text(), u"a" + Paste + u"b");
  EXPECT_EQ(Form->Image1->Picture(), nullptr) << "too long for any version";
  Memo()->undo();
  EXPECT_EQ(Form->Memo1->Text(), u"ab") << "the paste is one step to undo";
}

TEST_F(UserInputTest, StoredBytesComeBack) {
  struct TCase {
    const char* Why;
    std::string Settings;
    std::string Text;
  };
  const TCase Cases[] = {
      {"Latin-1 scale", "[QRCODE]\r\nScale=1\xE9\r\n", "x"},
      {"Shift JIS scale", "[QRCODE]\r\nScale=\x93\xFA\x96\x7B\r\n", "x"},
      {"UTF-16 LE of odd length", "",
       std::string("\xFF\xFE"
                   "a\0b",
                   5)},
      {"UTF-16 BE of odd length", "", std::string("\xFE\xFF\0a\xE9", 5)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    std::filesystem::remove(Settings());
    if (!C.Settings.empty()) Write(Settings(), C.Settings);
    Write(TextFile(), C.Text);
    Open();
    Close();
    if (!C.Settings.empty()) {
      const std::string Line = C.Settings.substr(C.Settings.find("Scale="));
      EXPECT_NE(Read(Settings()).find(Line), std::string::npos) << Read(Settings());
    }
    EXPECT_EQ(Read(TextFile()), C.Text);
  }
}
