#pragma once
// The boxes of the Qt backend: message boxes titled with the application
// title over the active window, a list box to choose one line, and the
// file box to open a drawing.

#include "app/controls/Dialogs.h"

class TQtDialogs : public TDialogs {
 public:
  void ReportError(const std::string& Message) override;
  void Inform(const std::string& Message) override;
  bool AskYesNo(const std::string& Message) override;
  std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                       const std::vector<std::string>& Lines) override;
  std::optional<std::filesystem::path> ChooseDrawingFile(const std::filesystem::path& Folder) override;
};
