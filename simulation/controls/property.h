// A setting of a drawn control that is read and assigned like a field.
#pragma once

#include <functional>
#include <utility>

#include "platform/forms/control.h"

namespace halvorn {

template <class T>
class Property {
 public:
  // A change repaints the control.
  Property(forms::Control* control, T value)
      : Property(std::move(value), [control] { control->Invalidate(); }) {}
  Property(T value, std::function<void()> changed)
      : value_(std::move(value)), changed_(std::move(changed)) {}
  Property(const Property&) = delete;

  Property& operator=(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value == value_) return *this;
    }
    value_ = std::move(value);
    changed_();
    return *this;
  }

  operator const T&() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_;
  std::function<void()> changed_;
};

}  // namespace halvorn
