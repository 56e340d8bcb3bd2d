// Lends a text to a loadable library through a record that has only four bytes for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

// Its value stands for the text while it exists, and is never 0.
class TextHandle {
 public:
  explicit TextHandle(std::string text);
  TextHandle(const TextHandle&) = delete;
  TextHandle& operator=(const TextHandle&) = delete;
  ~TextHandle();

  uint32_t value() const { return value_; }
  static std::optional<std::string> Resolve(uint32_t value);

 private:
  uint32_t value_;
};

}  // namespace sys
