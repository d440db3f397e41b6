#pragma once
// The progress box of the native Windows backend (see
// TFormBackend::RunWithProgress): a small window over Owner with the
// caption, the count, a bar and キャンセル; Owner is disabled while it is
// open, and every window of the thread keeps being served.

#include <windows.h>

#include <functional>
#include <string>

#include "app/controls/Controls.h"

void RunWithWin32Progress(HWND Owner, const std::u16string& Caption,
                          const std::function<void(TBackgroundTask& Task)>& Work);

// The box's window class name, for tests that look for it.
inline constexpr const wchar_t* ProgressWindowClass = L"QRCODE.Progress";
