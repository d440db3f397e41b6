#pragma once
// A result or the reason there is none: the one shape in which the grid
// reader, the drawing readers, the batch and the command line's parser
// give their results (the shape of C++23's std::expected, as much of it as
// they use). The reason is text unless a caller needs more (a line number).

#include <string>
#include <utility>
#include <variant>

template <typename E>
struct TUnexpected {
  E Reason;
};

// The reason, to return where a TExpected is expected.
template <typename E>
TUnexpected<E> Unexpected(E Reason) {
  return {std::move(Reason)};
}

template <typename T, typename E = std::string>
class TExpected {
 public:
  TExpected(T Value) : FHeld(std::in_place_index<0>, std::move(Value)) {}
  template <typename G>
  TExpected(TUnexpected<G> Failure) : FHeld(std::in_place_index<1>, E(std::move(Failure.Reason))) {}

  bool HasValue() const { return FHeld.index() == 0; }
  explicit operator bool() const { return HasValue(); }
  // The value; only where there is one.
  T& operator*() & { return std::get<0>(FHeld); }
  const T& operator*() const& { return std::get<0>(FHeld); }
  T&& operator*() && { return std::get<0>(std::move(FHeld)); }
  T* operator->() { return &std::get<0>(FHeld); }
  const T* operator->() const { return &std::get<0>(FHeld); }
  // The reason; only where there is no value.
  const E& Error() const { return std::get<1>(FHeld); }

 private:
  std::variant<T, E> FHeld;
};
