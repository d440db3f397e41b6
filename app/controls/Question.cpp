#include "app/controls/Question.h"

namespace {

TQuestioner& Questioner() {
  static TQuestioner Instance;
  return Instance;
}

}  // namespace

TQuestioner SetQuestioner(TQuestioner NewQuestioner) {
  TQuestioner Previous = std::move(Questioner());
  Questioner() = std::move(NewQuestioner);
  return Previous;
}

bool AskYesNo(const std::string& Message) { return Questioner() ? Questioner()(Message) : false; }
