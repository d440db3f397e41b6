#pragma once
// The window's control layer: the kinds of control the window is made of,
// with exactly the behaviour its handlers rely on. A backend (Qt in
// controls/qt/, native Windows controls in controls/win32/) implements
// them; the window and its handlers see only these interfaces.
//
// Events: handlers receive the sender. Setting a check box's state runs its
// click handler whenever the state changes, by the user or by code. A list's
// change event fires on user selections and user edits, never on selection
// by code; typing into a list's text field leaves it without a selection.
// The memo's change event fires whenever its text changes; its text uses
// CR LF between lines. Errors that escape a handler go to the error box of
// the backend's dialogs.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/Dialogs.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

using TEventHandler = std::function<void(TObject* Sender)>;

// Client edges a control keeps its distance to when the window is resized.
enum TAnchor : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TBounds&) const = default;
};

// How a control is designed: name, place, anchors, font height (0: the
// window's), position in the tab order (-1: none) and whether it is shown.
struct TControlSpec {
  std::string Name;
  TBounds Bounds;
  std::uint8_t Anchors = akLeft | akTop;
  int FontHeight = 0;
  int TabOrder = -1;
  bool Visible = true;
};

// A picture of Width x Height pixels, 0xRRGGBB, row after row.
struct TBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  void SetSize(int NewWidth, int NewHeight) {
    Width = NewWidth;
    Height = NewHeight;
    Pixels.assign(static_cast<std::size_t>(NewWidth) * static_cast<std::size_t>(NewHeight), 0xFFFFFF);
  }
  void SetPixel(int X, int Y, std::uint32_t Colour) {
    Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)] = Colour;
  }
  std::uint32_t Pixel(int X, int Y) const {
    return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)];
  }
};

class TControl : public TObject {
 public:
  virtual const std::string& Name() const = 0;
  virtual bool Visible() const = 0;
  virtual TBounds Bounds() const = 0;
};

class TLabel : public TControl {
 public:
  virtual std::u16string Caption() const = 0;
  virtual void SetCaption(const std::u16string& Value) = 0;
};

class TButton : public TControl {
 public:
  virtual std::u16string Caption() const = 0;
  virtual void SetCaption(const std::u16string& Value) = 0;
  virtual void SetOnClick(TEventHandler Handler) = 0;
};

class TCheckBox : public TControl {
 public:
  virtual std::u16string Caption() const = 0;
  virtual bool Checked() const = 0;
  // Runs the attached click handler when the state changes.
  virtual void SetChecked(bool Value) = 0;
  virtual const TEventHandler& OnClick() const = 0;
  // An empty handler detaches it.
  virtual void SetOnClick(TEventHandler Handler) = 0;
};

class TComboBox : public TControl {
 public:
  virtual std::vector<std::u16string> Items() const = 0;
  virtual void SetItems(const std::vector<std::u16string>& Value) = 0;
  // -1: no selection.
  virtual int ItemIndex() const = 0;
  // Selects without firing the change event; an index outside the items
  // leaves the list without a selection (its text emptied if it had one,
  // left as typed if it had none).
  virtual void SetItemIndex(int Value) = 0;
  virtual std::u16string Text() const = 0;
  virtual void SetOnChange(TEventHandler Handler) = 0;
  // Fires when the keyboard focus leaves the list for another control of
  // the window (or Enter ends the typing): where what was typed is done.
  virtual void SetOnExit(TEventHandler Handler) = 0;
};

class TMemo : public TControl {
 public:
  // Lines separated by CR LF.
  virtual std::u16string Text() const = 0;
  // Any line breaks (CR, LF, CR LF) become CR LF; fires the change event when
  // the text differs from the current one.
  virtual void SetText(const std::u16string& Value) = 0;
  virtual void SetOnChange(TEventHandler Handler) = 0;
  // Gives the memo the keyboard focus.
  virtual void SetFocus() = 0;
};

class TEdit : public TControl {
 public:
  virtual std::u16string Text() const = 0;
  // Fires no change event.
  virtual void SetText(const std::u16string& Value) = 0;
  // Fires on the user's edits only (typing, pasting, cutting).
  virtual void SetOnChange(TEventHandler Handler) = 0;
};

class TImage : public TControl {
 public:
  // Shows a copy of Picture stretched to the control, without smoothing.
  virtual void SetPicture(const TBitmap& Picture) = 0;
  virtual void ClearPicture() = 0;
  // The picture shown, or null.
  virtual const TBitmap* Picture() const = 0;
};

class TProgressBar : public TControl {
 public:
  virtual int Max() const = 0;
  virtual void SetMax(int Value) = 0;
  virtual int Position() const = 0;
  virtual void SetPosition(int Value) = 0;
  virtual void SetStep(int Value) = 0;
  virtual void StepIt() = 0;
  // Redraws the bar, at the latest when pending messages are next handled.
  virtual void Repaint() = 0;
};

// Work that runs on a thread of its own while the window waits for it
// (TFormBackend::RunWithProgress): it says how far it is and asks whether
// the user cancelled. Every member may be called from any thread.
class TBackgroundTask {
 public:
  // Done of Total steps (Total 0: not known yet), the box counting them in
  // items of PerItem steps (1 or more) each.
  void Report(std::int32_t Done, std::int32_t Total, std::int32_t PerItem = 1) {
    FPerItem = PerItem > 0 ? PerItem : 1;
    FTotal = Total;
    FDone = Done;
  }
  std::int32_t Done() const { return FDone; }
  std::int32_t Total() const { return FTotal; }
  // The items the box names: "ShownDone / ShownTotal".
  std::int32_t ShownDone() const { return FDone / FPerItem; }
  std::int32_t ShownTotal() const { return FTotal / FPerItem; }
  bool Cancelled() const { return FCancelled; }
  void Cancel() { FCancelled = true; }

 private:
  std::atomic<std::int32_t> FDone{0}, FTotal{0}, FPerItem{1};
  std::atomic<bool> FCancelled{false};
};

// The window: creates its controls, owns them, and gives the platform's
// services the handlers need.
class TFormBackend {
 public:
  // Dialogs: the boxes over this window; null shows none (TNoDialogs).
  explicit TFormBackend(std::shared_ptr<TDialogs> Dialogs)
      : FDialogs(Dialogs ? std::move(Dialogs) : std::make_shared<TNoDialogs>()) {}
  virtual ~TFormBackend() = default;
  TFormBackend(const TFormBackend&) = delete;
  TFormBackend& operator=(const TFormBackend&) = delete;

  // The boxes over this window (Dialogs.h).
  TDialogs& Dialogs() const { return *FDialogs; }
  void ReportError(const std::string& Message) const { FDialogs->ReportError(Message); }
  void Inform(const std::string& Message) const { FDialogs->Inform(Message); }
  bool AskYesNo(const std::string& Message) const { return FDialogs->AskYesNo(Message); }
  // Nothing for an empty list, or when the dialogs name a line the list
  // does not have.
  std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                       const std::vector<std::string>& Lines) const {
    if (Lines.empty()) return std::nullopt;
    const std::optional<std::size_t> Chosen = FDialogs->ChooseOne(Title, Prompt, Lines);
    return Chosen && *Chosen < Lines.size() ? Chosen : std::nullopt;
  }
  // Runs Action; an exception that escapes it goes to the error box.
  void RunGuarded(const std::function<void()>& Action) const { ::RunGuarded(*FDialogs, Action); }

  virtual std::unique_ptr<TLabel> CreateLabel(const TControlSpec& Spec, const std::u16string& Caption) = 0;
  virtual std::unique_ptr<TButton> CreateButton(const TControlSpec& Spec, const std::u16string& Caption) = 0;
  virtual std::unique_ptr<TCheckBox> CreateCheckBox(const TControlSpec& Spec, const std::u16string& Caption,
                                                    bool Checked) = 0;
  virtual std::unique_ptr<TComboBox> CreateComboBox(const TControlSpec& Spec, const std::vector<std::u16string>& Items,
                                                    const std::u16string& Text) = 0;
  virtual std::unique_ptr<TMemo> CreateMemo(const TControlSpec& Spec, const std::u16string& Text) = 0;
  virtual std::unique_ptr<TEdit> CreateEdit(const TControlSpec& Spec, const std::u16string& Text, int MaxLength,
                                            bool Centred, bool InputMethod) = 0;
  virtual std::unique_ptr<TImage> CreateImage(const TControlSpec& Spec) = 0;
  // Docked to the bottom edge, full width.
  virtual std::unique_ptr<TProgressBar> CreateProgressBar(const TControlSpec& Spec) = 0;

  virtual std::u16string Caption() const = 0;
  virtual void SetCaption(const std::u16string& Value) = 0;
  virtual void Show() = 0;
  // Handles pending window messages once.
  virtual void ProcessMessages() = 0;
  // The user's decimal separator for numbers typed into the window.
  virtual char16_t DecimalSeparator() const = 0;
  // Puts Text on the system's clipboard as text, for the user to paste;
  // false where the clipboard could not be had.
  virtual bool CopyToClipboard(const std::u16string& Text) = 0;
  // Runs Work on a thread of its own while a box over the window (named
  // "Progress") shows Caption, "Done / Total" with a bar, and a cancel
  // button ("キャンセル", Escape too) that asks Work to stop; the window
  // repaints and answers meanwhile, but takes no input of the user's.
  // Returns once Work has returned. Work must not touch the controls and
  // must catch its own exceptions.
  virtual void RunWithProgress(const std::u16string& Caption,
                               const std::function<void(TBackgroundTask& Task)>& Work) = 0;

 private:
  std::shared_ptr<TDialogs> FDialogs;
};
