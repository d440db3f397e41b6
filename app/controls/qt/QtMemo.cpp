/*
 * Maps text with CR LF line breaks to the paragraphs of a Qt text document and back. SetText hands
 * simple text to Qt directly and sends the rest through InsertMapped, which pasting uses too.
 * InsertMapped sets FMapped, and that flag tells Text whether it must walk the paragraphs and
 * their formats or can take the raw text. TQtMemo sits in front with a cached copy of the text,
 * which a document change drops, and passes changes on to the bound handler.
 */
#include "app/controls/qt/QtMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Character format property: the character a U+FFFD marker stands for.
constexpr int OriginalProperty = QTextFormat::UserProperty + 1;
// Block format property: this paragraph continues the line before it.
constexpr int ContinuationProperty = QTextFormat::UserProperty + 2;
constexpr char16_t Marker = 0xFFFD;

// Characters the document would turn into something else.
bool NeedsMarker(char16_t C) { return C == 0x2028 || C == 0x2029 || C == 0xFDD0 || C == 0xFDD1; }

// Lets InsertMapped avoid splitting a surrogate pair between two paragraphs.
bool IsHighSurrogate(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }

QString ToQt(const std::u16string& Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Whether the document can show Value as it stands: no character that
// needs a marker and no line longer than the limit.
bool PlainEnough(const std::u16string& Value) {
  std::size_t Column = 0;
  for (char16_t C : Value) {
    if (C == u'\r' || C == u'\n') {
      Column = 0;
      continue;
    }
    // The limit itself still fits: a line of 1024 units passes, and the 1025th unit sends the text
    // to InsertMapped.
    if (NeedsMarker(C) || ++Column > static_cast<std::size_t>(TMemoEdit::DisplayLineLimit)) return false;
  }
  return true;
}

}  // namespace

TMemoEdit::TMemoEdit(QWidget* Parent) : QPlainTextEdit(Parent) {
  setTabChangesFocus(true);
  // Text typed right after a marker must not take over its format.
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (currentCharFormat().hasProperty(OriginalProperty)) setCurrentCharFormat(QTextCharFormat());
  });
}

std::u16string TMemoEdit::Text() const {
  std::u16string Out;
  // FMapped may stay true after the last marker or continuation is deleted; the walk below still
  // gives the right text, only more slowly.
  if (!FMapped) {
    // The raw text keeps every character; its paragraph separators are the
    // line breaks.
    const QString Raw = document()->toRawText();
    Out.reserve(static_cast<std::size_t>(Raw.size()) + 16);
    for (QChar C : Raw) {
      if (C.unicode() == 0x2029)
        Out += u"\r\n";
      else
        Out.push_back(C.unicode());
    }
    return Out;
  }
  Out.reserve(static_cast<std::size_t>(document()->characterCount()) + 16);
  for (QTextBlock Block = document()->begin(); Block.isValid(); Block = Block.next()) {
    // The first paragraph has no break before it, and a continuation adds none: paragraphs "a",
    // "b" (continuing) and "c" read back as "ab", CR LF, "c".
    if (Block != document()->begin() && !Block.blockFormat().boolProperty(ContinuationProperty)) Out += u"\r\n";
    for (auto Fragment = Block.begin(); !Fragment.atEnd(); ++Fragment) {
      const QString Text = Fragment.fragment().text();
      const QTextCharFormat Format = Fragment.fragment().charFormat();
      const char16_t Original =
          Format.hasProperty(OriginalProperty) ? static_cast<char16_t>(Format.intProperty(OriginalProperty)) : 0;
      // Both conditions count: a U+FFFD that was in the text itself carries no property and comes
      // back unchanged, and other characters in a marked fragment are kept. One fragment can hold
      // several markers of the same original.
      for (QChar C : Text) Out.push_back(Original && C.unicode() == Marker ? Original : C.unicode());
    }
  }
  return Out;
}

void TMemoEdit::SetText(const std::u16string& Value) {
  if (PlainEnough(Value)) {
    std::u16string Lines;
    Lines.reserve(Value.size());
    for (std::size_t I = 0; I < Value.size(); ++I) {
      // Skipping to the LF makes a CR LF pair one break, so "a\r\nb\rc" becomes "a\nb\nc".
      if (Value[I] == u'\r' && I + 1 < Value.size() && Value[I + 1] == u'\n') ++I;
      Lines.push_back(Value[I] == u'\r' ? u'\n' : Value[I]);
    }
    setPlainText(ToQt(Lines));
    FMapped = false;
    return;
  }
  QTextDocument* Document = document();
  // Turning undo off also empties the undo stack, so Undo cannot step back into the replaced text.
  Document->setUndoRedoEnabled(false);
  Document->clear();
  QTextCursor Cursor(Document);
  Cursor.beginEditBlock();
  InsertMapped(Cursor, Value);
  Cursor.endEditBlock();
  Document->setUndoRedoEnabled(true);
  setTextCursor(QTextCursor(Document));
}

void TMemoEdit::InsertMapped(QTextCursor& Cursor, const std::u16string& Value) {
  const QTextCharFormat PlainFormat;
  // Given explicitly at each line break, because insertBlock without a format copies the current
  // paragraph's. A new line after a continuation would then be read back as joined to it.
  const QTextBlockFormat NewLine;
  QTextBlockFormat Continuation;
  Continuation.setProperty(ContinuationProperty, true);
  Cursor.setCharFormat(PlainFormat);
  std::u16string Run;
  // Ordinary characters are collected and inserted in one go. The run must be flushed before a
  // marker or a paragraph goes in, or the text would end up out of order.
  const auto Flush = [&] {
    if (!Run.empty()) Cursor.insertText(ToQt(Run), PlainFormat);
    Run.clear();
  };
  // Pasting can start in the middle of a paragraph: with the cursor at 1000, 24 more units fit
  // before the first continuation.
  int Column = Cursor.positionInBlock();
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char16_t C = Value[I];
    if (C == u'\r' || C == u'\n') {
      if (C == u'\r' && I + 1 < Value.size() && Value[I + 1] == u'\n') ++I;
      Flush();
      Cursor.insertBlock(NewLine, PlainFormat);
      Column = 0;
      continue;
    }
    if (NeedsMarker(C)) {
      Flush();
      QTextCharFormat Format;
      Format.setProperty(OriginalProperty, static_cast<int>(C));
      Cursor.insertText(QString(QChar(Marker)), Format);
      FMapped = true;
    } else {
      Run.push_back(C);
    }
    const bool LineGoesOn = I + 1 < Value.size() && Value[I + 1] != u'\r' && Value[I + 1] != u'\n';
    // Breaking only when the line goes on avoids an empty continuation at its end. If unit 1024 is
    // a high surrogate, the break waits until its partner is in as unit 1025. The test is >=
    // because of that, and because typing can already have made the paragraph longer than the
    // limit.
    if (++Column >= DisplayLineLimit && LineGoesOn && !IsHighSurrogate(C)) {
      Flush();
      Cursor.insertBlock(Continuation, PlainFormat);
      Column = 0;
      FMapped = true;
    }
  }
  Flush();
}

void TMemoEdit::keyPressEvent(QKeyEvent* Event) {
  // Enter with Shift would insert U+2028; every Enter is a line break here,
  // on a fresh paragraph that continues nothing.
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    QTextCursor Cursor = textCursor();
    Cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    setTextCursor(Cursor);
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::keyPressEvent(Event);
}

void TMemoEdit::insertFromMimeData(const QMimeData* Source) {
  if (!Source || !Source->hasText()) return;
  QTextCursor Cursor = textCursor();
  // The edit block makes removing the selection and inserting the text a single undo step.
  Cursor.beginEditBlock();
  Cursor.removeSelectedText();
  InsertMapped(Cursor, Source->text().toStdU16String());
  Cursor.endEditBlock();
  setTextCursor(Cursor);
  ensureCursorVisible();
}

TQtMemo::TQtMemo(TMemoEdit* Widget, std::string Name, TDialogs& Dialogs)
    : FWidget(Widget), FDialogs(Dialogs), FName(std::move(Name)) {
  QObject::connect(Widget, &QPlainTextEdit::textChanged, [this] {
    // Dropped before the handler runs, so that a handler calling Text() reads the new text.
    FText.reset();
    if (FOnChange) RunGuarded(FDialogs, [this] { FOnChange(this); });
  });
}

std::u16string TQtMemo::Text() const {
  if (!FText) FText = FWidget->Text();
  return *FText;
}

TBounds TQtMemo::Bounds() const {
  const QRect R = FWidget->geometry();
  return {R.x(), R.y(), R.width(), R.height()};
}

// Value is brought to CR LF first, so that it compares equal to Text() when only the kind of line
// break differs; setting "a\nb" over "a\r\nb" then changes nothing and calls no handler.
void TQtMemo::SetText(const std::u16string& Value) {
  std::u16string Normal;
  Normal.reserve(Value.size() + Value.size() / 16);
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == u'\r' || Value[I] == u'\n') {
      if (Value[I] == u'\r' && I + 1 < Value.size() && Value[I + 1] == u'\n') ++I;
      Normal += u"\r\n";
    } else {
      Normal.push_back(Value[I]);
    }
  }
  if (Normal == Text()) return;
  {
    // One change event for the whole replacement, whatever the document does.
    const QSignalBlocker Blocker(FWidget);
    FWidget->SetText(Normal);
  }
  // The blocked signal could not drop the old copy, so it is replaced here, before the handler can
  // ask for it.
  FText = std::move(Normal);
  if (FOnChange) RunGuarded(FDialogs, [this] { FOnChange(this); });
}
