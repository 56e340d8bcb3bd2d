// A value or the reason why there is none, and TRY to pass the reason on.
#pragma once

#include <optional>
#include <source_location>
#include <system_error>
#include <type_traits>
#include <utility>

namespace sys {

template <class E>
struct Unexpected {
  E error;
};
template <class E>
Unexpected(E) -> Unexpected<E>;

template <class T, class E>
class [[nodiscard]] Expected {
 public:
  template <class U = T>
  Expected(U&& value) requires std::is_convertible_v<U&&, T>
      : value_(std::in_place, std::forward<U>(value)) {}
  Expected(Unexpected<E> failure) : error_(std::move(failure.error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const E& error() const { return error_; }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

 private:
  std::optional<T> value_;
  E error_{};
};

// Success is `return {};`.
template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  Expected() = default;
  Expected(Unexpected<E> failure) : error_(std::move(failure.error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const E& error() const { return *error_; }
  void operator*() const {}

 private:
  std::optional<E> error_;
};

// The platform fails with the C library's error numbers.
template <class T>
using IoResult = Expected<T, std::errc>;
using IoStatus = IoResult<void>;

// What TRY does with a failure on its way up. An error type may overload it in its own namespace.
template <class E>
Unexpected<E> PassOn(const E& error, std::source_location) {
  return {error};
}

}  // namespace sys

// Yields the value of an Expected, or returns its failure from the calling function.
#define TRY(...)                                                          \
  ({                                                                      \
    auto try_result = (__VA_ARGS__);                                      \
    if (!try_result.ok()) {                                               \
      using ::sys::PassOn;                                                \
      return PassOn(try_result.error(), std::source_location::current()); \
    }                                                                     \
    *std::move(try_result);                                               \
  })
