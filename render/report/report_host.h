// What the report-template interpreter needs from its caller: the template, and a place for output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/failure.h"

namespace krv {

enum class AbortRequest { None, Now, AtPageEnd };

// A failure ends the run with its code.
class ReportHost {
 public:
  virtual ~ReportHost() = default;

  // Nothing at the end of the template.
  virtual Result<std::optional<std::string>> ReadLine() = 0;
  // The position of the next line, to which Seek can return; nothing when it is not known.
  virtual std::optional<int32_t> Tell() = 0;
  virtual Status Seek(int32_t position) = 0;
  // The position after the formatting code that starts at `position` with a byte below 32;
  // nothing when it is invalid.
  virtual std::optional<size_t> StepControlCode(std::string_view text, size_t position) const = 0;

  // For @exec. False when the host has no command of that name.
  virtual Result<bool> Exec(std::string_view name, std::string_view text) = 0;

  // A whole line in paged mode, any piece of text in raw mode.
  virtual Status PutLine(std::string_view text) = 0;
  virtual Status EndPage() = 0;
  // Asked after each line read and each line of a page.
  virtual AbortRequest AbortPending() = 0;
};

}  // namespace krv
