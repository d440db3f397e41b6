#include "app/controls/Choice.h"

namespace {

TChooser& Chooser() {
  static TChooser Instance;
  return Instance;
}

}  // namespace

TChooser SetChooser(TChooser NewChooser) {
  TChooser Previous = std::move(Chooser());
  Chooser() = std::move(NewChooser);
  return Previous;
}

std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                     const std::vector<std::string>& Lines) {
  if (!Chooser() || Lines.empty()) return std::nullopt;
  const std::optional<std::size_t> Chosen = Chooser()(Title, Prompt, Lines);
  return Chosen && *Chosen < Lines.size() ? Chosen : std::nullopt;
}
