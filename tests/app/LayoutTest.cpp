// The window's layout as the user sees it: sizes, captions shown whole,
// controls apart, legible check boxes, no maximise box.

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

#include "QtAccess.h"
#include "WindowFixture.h"

namespace {

// WCAG relative luminance and contrast of two colours.
double Luminance(QRgb Colour) {
  // Undoes the sRGB gamma of one 0 to 255 channel, because luminance is a weighted sum of linear
  // light. Small values take the straight branch: 10 / 255 is about 0.039, just under the bound,
  // while 11 already takes the power.
  const auto Channel = [](int Value) {
    const double C = Value / 255.0;
    return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * Channel(qRed(Colour)) + 0.7152 * Channel(qGreen(Colour)) + 0.0722 * Channel(qBlue(Colour));
}
// The order of the arguments does not matter, as the lighter one always goes on top. Equal colours
// give 1, and black on white gives 1.05 / 0.05 = 21.
double Contrast(QRgb A, QRgb B) {
  const double La = Luminance(A), Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

class LayoutTest : public WindowTest {
 protected:
  // Takes direct children only, so their geometries share the window's coordinates and can be
  // compared. Widgets without an object name are left out, since the names label the failures and
  // order the pairs.
  std::vector<QWidget*> VisibleControls() const {
    std::vector<QWidget*> Out;
    for (QWidget* Child : QtWindow(*Form)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!Child->isHidden() && !Child->objectName().isEmpty()) Out.push_back(Child);
    return Out;
  }
  // Every caption fits its control and no two controls touch.
  void ExpectCaptionsWholeAndApart(const char* When) {
    SCOPED_TRACE(When);
    for (QWidget* Control : VisibleControls()) {
      const std::string Name = Control->objectName().toStdString();
      if (auto* Label = qobject_cast<QLabel*>(Control)) {
        EXPECT_GE(Label->width(), Label->sizeHint().width())
            << Name << " clips \"" << Label->text().toStdString() << "\"";
      }
      // A push button's hint adds margins beyond its caption.
      if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
        // A check box must have its full hint, while a push button may be up to 12 pixels
        // narrower: with a hint of 90, a width of 78 still passes.
        EXPECT_GE(Button->width(), Button->sizeHint().width() - (qobject_cast<QCheckBox*>(Control) ? 0 : 12))
            << Name << " clips \"" << Button->text().toStdString() << "\"";
      }
      for (QWidget* Other : VisibleControls()) {
        // Intersection is symmetric, so each pair of differently named controls is checked once,
        // from the name that sorts first.
        if (Other == Control || Control->objectName() > Other->objectName()) continue;
        if (qobject_cast<QLabel*>(Control) && qobject_cast<QLabel*>(Other)) {
          // Two labels side by side need a gap of at least 2 pixels, or their captions would read
          // as one. A label over x 10 to 14 is widened to 8 to 16, so the next may start at 17.
          EXPECT_FALSE(Control->geometry().adjusted(-2, 0, 2, 0).intersects(Other->geometry()))
              << Name << " touches " << Other->objectName().toStdString();
        }
        EXPECT_FALSE(Control->geometry().intersects(Other->geometry()))
            << Name << " overlaps " << Other->objectName().toStdString();
      }
    }
  }
};

}  // namespace

// Both editions in the states with the longest words: the designed size,
// the size label's captions, the notes, each application's insertion
// button, and the window enlarged.
TEST_F(LayoutTest, CaptionsShowWholeAndControlsStayApart) {
  struct TEdition {
    const char* Language;
    const char16_t* Grown;      // the design's text needs version 3
    const char16_t* NoVersion;  // a version the list does not have
    const char16_t* TooLong;
    const char16_t* Loaded;
  };
  const TEdition Editions[] = {
      {"ja", u"37 x 37（3 に拡大）", u"1〜40 で指定", u"超過", u"※読み込んだブロックを更新します。"},
      {"en", u"37 x 37 (grown to 3)", u"Pick 1-40", u"Too long", u"* The loaded block is updated."},
  };
  for (const TEdition& E : Editions) {
    SCOPED_TRACE(E.Language);
    SystemLanguage = E.Language;
    // Closing the window saves the settings, so each pass writes them afresh before Open. The
    // stored number is a list index from 0: 39 is version 40, whose 177 modules and two margins of
    // 4 make 185.
    Write(Settings(), "[QRCODE]\r\nVersion=39\r\n");
    Open();
    Form->Show();
    EXPECT_EQ(Form->Label8->Caption(), u"185 x 185");
    ExpectCaptionsWholeAndApart("at the designed size, version 40");
    // Captions set directly put the label into a state without the steps that lead there; only the
    // fit is under test.
    Form->Label8->SetCaption(u"185 * 185");
    ExpectCaptionsWholeAndApart("with the caption before an attempt");
    UserType("ComboBox1", u"1");
    ASSERT_EQ(Form->Label8->Caption(), E.Grown);
    ExpectCaptionsWholeAndApart("a typed version the text outgrew");
    UserType("ComboBox1", u"41");
    ASSERT_EQ(Form->Label8->Caption(), E.NoVersion);
    ExpectCaptionsWholeAndApart("a typed version the list does not have");
    Form->Label8->SetCaption(E.TooLong);
    Form->Label4->SetCaption(E.Loaded);
    ExpectCaptionsWholeAndApart("too long, a loaded block");
    // The count comes from the list itself, so a target added to it is measured too.
    for (int Target = 0; Target < static_cast<int>(Form->ComboBox3->Items().size()); ++Target) {
      UserSelect("ComboBox3", Target);
      ExpectCaptionsWholeAndApart(("target " + std::to_string(Target)).c_str());
    }
    Form->Memo1->SetText(u"QRCODE Ver.1.20\r\nfor BricsCAD\r\n");
    QtWindow(*Form)->resize(600, 900);
    // Handles the pending resize, so that the controls stand at their new places before they are
    // measured.
    Form->Backend().ProcessMessages();
    ExpectCaptionsWholeAndApart("enlarged");
    Close();
  }
  // The English words are the catalogue's, not the design's.
  SystemLanguage = "en";
  Open();
  EXPECT_EQ(Form->Button1->Caption(), u"1. Show QR code");
  EXPECT_EQ(Form->Label7->Caption(), u"Error correction");
}

// The window has its icon wherever the program is started from.
TEST_F(LayoutTest, TheWindowHasItsIcon) {
  Open();
  const QIcon Icon = QtWindow(*Form)->windowIcon();
  ASSERT_FALSE(Icon.isNull());
  const QImage Picture = Icon.pixmap(32, 32).toImage();
  EXPECT_EQ(Picture.size(), QSize(32, 32));
  EXPECT_EQ(qGray(Picture.pixel(0, 0)), 255) << "the margin";
  EXPECT_EQ(qGray(Picture.pixel(3, 3)), 0) << "the finder pattern's dark corner";
}

TEST_F(LayoutTest, NeverSmallerThanDesignedAndNoMaximiseBox) {
  Open();
  Form->Show();
  QWidget* Window = QtWindow(*Form);
  EXPECT_EQ(Window->minimumSize(), QSize(270, 506));
  // Asks for less than the minimum, which Qt must raise to the designed size.
  Window->resize(100, 100);
  Form->Backend().ProcessMessages();
  EXPECT_GE(Window->width(), 270);
  EXPECT_GE(Window->height(), 506);
  const Qt::WindowFlags Flags = Window->windowFlags();
  EXPECT_TRUE(Flags & Qt::CustomizeWindowHint) << "the flags below are what window managers are told";
  EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Flags & Qt::WindowMinimizeButtonHint);
  // Enlarged, the insertion button stays below the memo and beside its neighbours.
  for (const QSize Size : {QSize(270, 506), QSize(400, 800), QSize(1200, 1000)}) {
    Window->resize(Size);
    Form->Backend().ProcessMessages();
    const TBounds Memo = Form->Memo1->Bounds(), Insert = Form->Button4->Bounds(), Name = Form->Edit2->Bounds();
    // Top + Height is the first row below the memo, so the strict comparison asks for at least one
    // free row.
    EXPECT_LT(Memo.Top + Memo.Height, Insert.Top) << Size.width() << "x" << Size.height();
    EXPECT_EQ(Insert.Top - (Name.Top + Name.Height), 232 - 230) << "its distance to the name box";
    // The button keeps 3 pixels to the right edge at every size: in a window 400 wide it must end
    // at 397.
    EXPECT_EQ(Window->width() - (Insert.Left + Insert.Width), 270 - 267);
  }
}

TEST_F(LayoutTest, UncheckedBoxesAreVisibleOnTheDarkLook) {
  Open();
  Form->Show();
  auto* Box = QtChild<QCheckBox>(*Form, "CheckBox2");
  // A checked box would draw its mark inside the indicator, and the mark's contrast could hide a
  // faint outline.
  ASSERT_FALSE(Box->isChecked());
  QImage Image(Box->size(), QImage::Format_RGB32);
  Box->render(&Image);
  QStyleOptionButton Option;
  Option.initFrom(Box);
  // Limits the search to the indicator, as the bright caption beside it would pass on its own. The
  // rectangle is in the box's coordinates, which are also those of the rendered image.
  const QRect Indicator = Box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &Option, Box);
  const QRgb Background = QtWindow(*Form)->palette().color(QPalette::Window).rgb();
  // Starts at 1, the lowest contrast there is, and keeps the strongest pixel, so a thin outline
  // counts. The loops include bottom() and right() because QRect counts them as inside.
  double Best = 1;
  for (int Y = Indicator.top(); Y <= Indicator.bottom(); ++Y)
    for (int X = Indicator.left(); X <= Indicator.right(); ++X)
      Best = std::max(Best, Contrast(Image.pixel(X, Y), Background));
  EXPECT_GE(Best, 3.0) << "the outline of an unchecked box against the window";
}
