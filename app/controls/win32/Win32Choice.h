#pragma once
// The chooser of the native Windows backend (see Choice.h): a small window
// over Owner with the prompt, the list, OK and Cancel; Owner is disabled
// while it is open. A double click or Enter takes the selected line; Esc,
// Cancel or closing the window takes none.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

std::optional<std::size_t> ChooseInWin32List(HWND Owner, const std::string& Title, const std::string& Prompt,
                                             const std::vector<std::string>& Lines);

// The list window's class name, for tests that drive it.
inline constexpr const wchar_t* ChoiceWindowClass = L"QRCODE.Choice";
