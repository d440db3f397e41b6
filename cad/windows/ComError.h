#pragma once
// A failing HRESULT in the words of the system, as EOleError.

#include <windows.h>

#include <string>

// The system's message for Result (its language), followed by the code in
// hexadecimal; the code alone when the system has no message for it.
std::string SystemMessage(HRESULT Result);

// Raises EOleError: the server's own description when it gave one
// (Exception), else the system's message; Member names the call.
[[noreturn]] void RaiseOleError(HRESULT Result, const std::u16string& Member, const EXCEPINFO* Exception = nullptr);
