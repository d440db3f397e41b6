#pragma once
// A failing HRESULT in the words of the system, as EOleError.

#include <windows.h>

#include <string>

#include "text/Words.h"

// What Result means, with the code in hexadecimal: for the codes met when
// a CAD application cannot be reached, a kind of ours; otherwise the
// system's message (its language), or the code alone when the system has
// none.
TSaid SystemMessage(HRESULT Result);

// Raises EOleError: the server's own description when it gave one
// (Exception), else the system's message; Member names the call.
[[noreturn]] void RaiseOleError(HRESULT Result, const std::u16string& Member, const EXCEPINFO* Exception = nullptr);
