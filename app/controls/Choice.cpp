/*
 * Passes a choice to the installed chooser and checks its answer.
 */
#include "app/controls/Choice.h"

#include "app/controls/Hook.h"

TChooser SetChooser(TChooser NewChooser) { return ReplaceHook(std::move(NewChooser)); }

std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                     const std::vector<std::string>& Lines) {
  const TChooser& Chooser = HookOf<TChooser>();
  if (!Chooser || Lines.empty()) return std::nullopt;
  const std::optional<std::size_t> Chosen = Chooser(Title, Prompt, Lines);
  // An index past the end counts as a cancel, so callers can index Lines with the result
  // unchecked.
  return Chosen && *Chosen < Lines.size() ? Chosen : std::nullopt;
}
