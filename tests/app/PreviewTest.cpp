// The preview, version growth, block names and the target choice.

#include "WindowFixture.h"
#include "text/TextCodec.h"

namespace {

std::u16string Repeat(char16_t C, std::size_t N) { return std::u16string(N, C); }

}  // namespace

TEST_F(WindowTest, VersionGrowsToTheFirstThatFits) {
  Open();
  UserSelect("ComboBox1", 0);              // version 1
  Form->Memo1->SetText(Repeat(u'a', 60));  // needs version 4 at M
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 3);
  EXPECT_EQ(ForcedVersionNumber, 4);
  EXPECT_EQ(Form->Label8->Caption(), u"41 x 41");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_" + Repeat(u'a', 60));
  ASSERT_NE(Form->Image1->Picture(), nullptr);
  // One pixel per module: the top-left finder corner is black, the margin white.
  EXPECT_EQ(Form->Image1->Picture()->Pixel(4, 4), 0x000000u);
  EXPECT_EQ(Form->Image1->Picture()->Pixel(0, 0), 0xFFFFFFu);
}

// The size label is as wide as its caption, whatever it said before.
TEST_F(WindowTest, TheSizeLabelFitsEveryCaption) {
  Write(TextFile(), std::string(3000, 'x'));
  Write(Settings(), "[QRCODE]\r\nVersion=39\r\n");
  Open();
  EXPECT_EQ(Form->Label8->Caption(), u"超過");
  const int Narrow = Form->Label8->Bounds().Width;
  Form->Memo1->SetText(u"x");
  EXPECT_EQ(Form->Label8->Caption(), u"185 x 185");
  EXPECT_GT(Form->Label8->Bounds().Width, Narrow) << "185 x 185 is wider than 超過";
}

TEST_F(WindowTest, TextTooLongForEveryVersion) {
  Open();
  Form->Memo1->SetText(u"1");
  UserSelect("ComboBox2", 3);
  UserSelect("ComboBox1", 2);
  const std::u16string Name = Form->Edit2->Text();
  Form->Memo1->SetText(Repeat(u'x', 1300));  // version 40-H holds 1273 bytes
  EXPECT_EQ(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->ComboBox1->Text(), u"40");
  EXPECT_EQ(ForcedVersionNumber, 40);
  EXPECT_EQ(Form->Label8->Caption(), u"超過") << "the caption says the text does not fit";
  EXPECT_EQ(Form->Edit2->Text(), u"QR_" + Repeat(u'x', 252)) << "the name of this text, not of the last";
  EXPECT_NE(Form->Edit2->Text(), Name);
}

TEST_F(WindowTest, TypedVersionsAndLevels) {
  Open();
  // A typed version is previewed as a chosen one is: what will be inserted.
  struct TCase {
    const char16_t* Typed;
    std::int32_t Forced;
    const char16_t* Size;
  };
  const TCase Versions[] = {{u"9", 9, u"61 x 61"}, {u"20", 20, u"105 x 105"}, {u"９", 9, u"61 x 61"}};
  for (const TCase& C : Versions) {
    UserType("ComboBox1", C.Typed);
    EXPECT_EQ(ForcedVersionNumber, C.Forced);
    EXPECT_EQ(Form->Label8->Caption(), C.Size);
    EXPECT_EQ(Form->ComboBox1->Text(), C.Typed) << "the typed text stays as typed";
  }
  // No version in the list: the encoder chooses, as the design has it, and
  // the size label says at once what the list takes.
  for (const char16_t* Typed : {u"41", u"0", u"abc", u""}) {
    UserType("ComboBox1", Typed);
    EXPECT_EQ(ForcedVersionNumber, 0);
    ASSERT_NE(Form->Image1->Picture(), nullptr);
    EXPECT_EQ(Form->Label8->Caption(), u"1〜40 で指定") << UTF16ToUTF8(Typed);
    UserLeave("ComboBox1");
    EXPECT_EQ(Form->ComboBox1->Text(), Typed) << "left as typed, for the insertion to refuse";
  }

  // A typed version the text outgrew: the growth is shown, the typed text
  // stays while it is typed (a 1 then a 0 is 10, not 3 then 30), and
  // leaving the list takes the version shown.
  Form->Memo1->SetText(u"QRCODE Ver.1.20\r\nfor BricsCAD\r\n");  // version 3 at M
  UserSelect("ComboBox2", 1);
  UserType("ComboBox1", u"1");
  EXPECT_EQ(Form->ComboBox1->Text(), u"1");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(Form->Label8->Caption(), u"37 x 37（3 に拡大）");
  UserType("ComboBox1", u"10");
  EXPECT_EQ(Form->ComboBox1->Text(), u"10");
  EXPECT_EQ(ForcedVersionNumber, 10);
  EXPECT_EQ(Form->Label8->Caption(), u"65 x 65");
  UserLeave("ComboBox1");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 9);
  UserType("ComboBox1", u"2");
  UserLeave("ComboBox1");
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 2) << "the version shown";
  EXPECT_EQ(Form->Label8->Caption(), u"37 x 37");

  // A typed level letter selects that level, in either case and width;
  // anything else keeps the last level.
  UserSelect("ComboBox1", 5);
  struct TLevel {
    const char16_t* Typed;
    int Index;
  };
  const TLevel Levels[] = {{u"H", 3}, {u"l", 0}, {u"Ｑ", 2}, {u"X", 2}, {u"ｍ", 1}};
  for (const TLevel& C : Levels) {
    UserType("ComboBox2", C.Typed);
    EXPECT_EQ(Form->ComboBox2->ItemIndex(), C.Index) << UTF16ToUTF8(C.Typed);
    EXPECT_NE(Form->Image1->Picture(), nullptr);
  }
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 5);
}

TEST_F(WindowTest, BlankMemoAndBlockNames) {
  Open();
  Form->Memo1->SetText(u"A.B");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_AB");
  Form->Memo1->SetText(u"x\r\ny\r\n");
  EXPECT_EQ(Form->Edit2->Text(), u"QR_x y");
  const std::u16string Caption = Form->Label8->Caption();
  Form->Memo1->SetText(u"  \r\n \r\n");
  EXPECT_EQ(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->Edit2->Text(), u"QR_x y");
  EXPECT_EQ(Form->Label8->Caption(), Caption);
  Form->Button1Click(Form.get());  // a click still previews the blanks
  EXPECT_NE(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->Edit2->Text(), u"QR_");
}

TEST_F(WindowTest, CheckBoxesActAsOneChoice) {
  Open();
  struct TStep {
    const char* Why;
    std::function<void()> Act;
    int Chosen;
  };
  const TStep Steps[] = {
      {"a click on ARES", [&] { UserClick("CheckBox2"); }, 2},
      {"a click on the chosen box", [&] { UserClick("CheckBox2"); }, 2},
      {"a click on DraftSight", [&] { UserClick("CheckBox3"); }, 3},
      {"a click on BricsCAD", [&] { UserClick("CheckBox1"); }, 1},
      {"ARES checked by code", [&] { Form->CheckBox2->SetChecked(true); }, 2},
      {"the chosen box unchecked by code", [&] { Form->CheckBox2->SetChecked(false); }, 2},
      {"DraftSight checked by code", [&] { Form->CheckBox3->SetChecked(true); }, 3},
  };
  const char16_t* Suffixes[] = {u" [ BricsCAD ]", u" [ ARES ]", u" [ DraftSight ]"};
  const char16_t* Buttons[] = {u"2. BricsCAD へ挿入", u"2. ARES へ挿入", u"2. DraftSight へ挿入"};
  const char16_t* Ids[] = {u"BricscadApp.AcadApplication", u"PCAD_AC_X.AcadApplication",
                           u"DraftSight_AC_X.AcadApplication"};
  for (const TStep& S : Steps) {
    SCOPED_TRACE(S.Why);
    S.Act();
    EXPECT_EQ(Form->CheckBox1->Checked(), S.Chosen == 1);
    EXPECT_EQ(Form->CheckBox2->Checked(), S.Chosen == 2);
    EXPECT_EQ(Form->CheckBox3->Checked(), S.Chosen == 3);
    EXPECT_EQ(TargetProgId, Ids[S.Chosen - 1]);
    EXPECT_EQ(Form->Backend().Caption(), std::u16string(u"QRCODE 1.31") + Suffixes[S.Chosen - 1]);
    EXPECT_EQ(Form->Button4->Caption(), Buttons[S.Chosen - 1]);
    // The handlers detached during the change are attached again.
    EXPECT_TRUE(Form->CheckBox1->OnClick() && Form->CheckBox2->OnClick() && Form->CheckBox3->OnClick());
  }
}

TEST_F(WindowTest, AnchorsKeepTheirEdges) {
  Open();
  const TBounds Memo = Form->Memo1->Bounds(), Button = Form->Button1->Bounds(), Label = Form->Label1->Bounds(),
                Name = Form->Edit2->Bounds(), Image = Form->Image1->Bounds(), Bar = Form->ProgressBar1->Bounds();
  EXPECT_EQ(Image, (TBounds{39, 292, 200, 200}));
  EXPECT_EQ(Bar, (TBounds{0, 502, 270, 4}));
  Form->Backend().Show();
  Driver->Resize(270 + 50, 506 + 40);
  Form->Backend().ProcessMessages();
  EXPECT_EQ(Form->Memo1->Bounds(), (TBounds{Memo.Left, Memo.Top, Memo.Width + 50, Memo.Height + 40}));
  EXPECT_EQ(Form->Button1->Bounds(), (TBounds{Button.Left + 50, Button.Top + 40, Button.Width, Button.Height}));
  EXPECT_EQ(Form->Label1->Bounds(), Label);
  EXPECT_EQ(Form->Edit2->Bounds(), (TBounds{Name.Left, Name.Top + 40, Name.Width + 50, Name.Height}));
  EXPECT_EQ(Form->Image1->Bounds(), (TBounds{39, 332, 200, 200}));
  EXPECT_EQ(Form->ProgressBar1->Bounds(), (TBounds{0, 542, 320, 4}));
}

TEST_F(WindowTest, PasteTooLongForAnyVersion) {
  Open();
  UserSelect("ComboBox1", 0);
  std::u16string Paste;
  while (Paste.size() < (1u << 20)) Paste += Repeat(u'x', 78) + u"\r\n";
  Form->Memo1->SetText(Paste);
  EXPECT_EQ(Form->Memo1->Text().size(), Paste.size());
  EXPECT_EQ(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->ComboBox1->Text(), u"40");
  EXPECT_TRUE(Errors.empty());
  // The window is usable afterwards: a short text previews again.
  Form->Memo1->SetText(u"short");
  UserSelect("ComboBox1", 0);
  EXPECT_NE(Form->Image1->Picture(), nullptr);
  EXPECT_EQ(Form->ComboBox1->Text(), u"1");
}
