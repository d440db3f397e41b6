#pragma once
// A failing HRESULT in the words of the system, as EOleError.

#include <windows.h>

#include <string>

// What Result means, followed by the code in hexadecimal: for the codes met
// when a CAD application cannot be reached, in Japanese with what to do;
// otherwise the system's message (its language), or the code alone when
// the system has none.
std::string SystemMessage(HRESULT Result);

// Raises EOleError: the server's own description when it gave one
// (Exception), else the system's message; Member names the call.
[[noreturn]] void RaiseOleError(HRESULT Result, const std::u16string& Member, const EXCEPINFO* Exception = nullptr);
