#pragma once
// One replaceable function per kind (the error box, the question box, the
// list to choose from): the platform's, installed at the start, or whatever
// a test puts in its place. Each function type has its own slot.

#include <utility>

template <typename TFunction>
TFunction& HookOf() {
  static TFunction Instance;
  return Instance;
}

// Puts New in the slot of its type; returns the one before.
template <typename TFunction>
TFunction ReplaceHook(TFunction New) {
  TFunction Previous = std::move(HookOf<TFunction>());
  HookOf<TFunction>() = std::move(New);
  return Previous;
}
