#pragma once
// The one place the window asks the user a yes/no question: the platform's
// question box (default button No), or whatever a test puts in its place.

#include <functional>
#include <string>

using TQuestioner = std::function<bool(const std::string& Message)>;

// Replaces the questioner; returns the one before.
TQuestioner SetQuestioner(TQuestioner Questioner);
// The user's answer: true for Yes. No where nobody is there to answer.
bool AskYesNo(const std::string& Message);
