#pragma once
// The boxes the window shows the user: an error, a note, a yes/no question
// and a list to choose one line from. They are handed to the form's backend
// when it is made: the platform's boxes (the program's start hands them in)
// or a test's fakes. A backend made without any shows none: an error goes
// unseen, a question is answered No, nothing is chosen.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // An error box; the program goes on afterwards.
  virtual void ReportError(const std::string& Message) = 0;
  // A note that is no failure (where the files went).
  virtual void Inform(const std::string& Message) = 0;
  // A question with Yes and No, No the default: true for Yes.
  virtual bool AskYesNo(const std::string& Message) = 0;
  // Title and Prompt above the list; Lines in UTF-8, one item each. The
  // index of the chosen line, nothing when the user cancels.
  virtual std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                               const std::vector<std::string>& Lines) = 0;
  // A box to open a drawing file (DXF) with, starting in Folder (the
  // user's home where it is empty): the file chosen, nothing when the user
  // cancels. Boxes that have none choose nothing.
  virtual std::optional<std::filesystem::path> ChooseDrawingFile(const std::filesystem::path& Folder) {
    (void)Folder;
    return std::nullopt;
  }
};

// Nobody there to see or answer.
class TNoDialogs : public TDialogs {
 public:
  void ReportError(const std::string&) override {}
  void Inform(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  std::optional<std::size_t> ChooseOne(const std::string&, const std::string&,
                                       const std::vector<std::string>&) override {
    return std::nullopt;
  }
};

// Runs Action; an exception that escapes it goes to Dialogs' error box, no
// further.
void RunGuarded(TDialogs& Dialogs, const std::function<void()>& Action);
