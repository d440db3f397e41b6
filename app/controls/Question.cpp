/*
 * Asks through the function in the questioner's slot; while that is empty, the answer is No.
 */
#include "app/controls/Question.h"

#include "app/controls/Hook.h"

TQuestioner SetQuestioner(TQuestioner NewQuestioner) { return ReplaceHook(std::move(NewQuestioner)); }

bool AskYesNo(const std::string& Message) {
  const TQuestioner& Questioner = HookOf<TQuestioner>();
  return Questioner ? Questioner(Message) : false;
}
