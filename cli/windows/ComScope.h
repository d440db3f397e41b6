#pragma once
// COM for the calling thread while a scope lasts, for the command line's
// Windows parts (the PNG encoder, --read-cad): the command line's main does
// not start COM, as only these need it. Every interface used inside the
// scope must be released before it ends.

#include <objbase.h>

class TComScope {
 public:
  // Model: COINIT_MULTITHREADED where the caller may run on any of the
  // batch's threads, COINIT_APARTMENTTHREADED for one call out to another
  // process. A thread where COM already runs keeps it as it is.
  explicit TComScope(DWORD Model) : FStarted(SUCCEEDED(CoInitializeEx(nullptr, Model))) {}
  ~TComScope() {
    if (FStarted) CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;

 private:
  bool FStarted;
};
