#pragma once
// The memo drawn with a QPlainTextEdit, holding the window's text exactly.
//
// Qt's text document has its own ideas of some characters: U+2028 shows as
// a line break but is no paragraph, U+2029, U+FDD0 and U+FDD1 become
// paragraph breaks, and one very long paragraph is laid out in time that
// grows with the square of its length. The memo therefore keeps a mapping
// between its text (lines separated by CR LF) and the document:
// - each line break is a paragraph break; Enter, with or without Shift,
//   makes one;
// - those four characters stand in the document as U+FFFD carrying the
//   original in their character format, and come back as they went in;
// - a line longer than DisplayLineLimit code units, set from code or
//   pasted, is shown as several paragraphs, the later ones marked as
//   continuing the line (no line break in the text).
// Tab moves the focus along the tab order instead of entering a tab.

#include <QPlainTextEdit>
#include <optional>
#include <string>

#include "app/controls/Controls.h"

class TMemoEdit : public QPlainTextEdit {
 public:
  static constexpr int DisplayLineLimit = 1024;

  explicit TMemoEdit(QWidget* Parent);
  // The memo's text, lines separated by CR LF.
  std::u16string Text() const;
  // Replaces the whole text; CR, LF and CR LF are line breaks.
  void SetText(const std::u16string& Value);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void insertFromMimeData(const QMimeData* Source) override;

 private:
  // Inserts Value (line breaks of any kind) at Cursor by the mapping above.
  void InsertMapped(QTextCursor& Cursor, const std::u16string& Value);
  bool FMapped = false;  // a marker or a continuation was ever inserted
};

class TQtMemo : public TMemo {
 public:
  // Errors that escape the change handler go to Dialogs' error box.
  TQtMemo(TMemoEdit* Widget, std::string Name, TDialogs& Dialogs);
  const std::string& Name() const override { return FName; }
  bool Visible() const override { return !FWidget->isHidden(); }
  TBounds Bounds() const override;
  std::u16string Text() const override;
  void SetText(const std::u16string& Value) override;
  void SetOnChange(TEventHandler Handler) override { FOnChange = std::move(Handler); }
  void SetFocus() override { FWidget->setFocus(Qt::OtherFocusReason); }

 private:
  TMemoEdit* FWidget;  // owned by the window
  TDialogs& FDialogs;
  std::string FName;
  TEventHandler FOnChange;
  // The text as last read or set: reading a long text out of the document
  // for every preview would cost more than the preview. Any change of the
  // document drops it.
  mutable std::optional<std::u16string> FText;
};
