// Expands the %name% references in texts that name files and programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/common/failure.h"
#include "engine/expression/vh.h"

namespace krv {

// The keywords whose values belong to a run.
class KeywordSource {
 public:
  virtual ~KeywordSource() = default;

  // The current directory as it was at start-up.
  virtual std::string StartDirectory() const = 0;
  // Empty when no item is current.
  virtual std::string CurrentItemName() const = 0;
  virtual std::optional<std::string> CandidateFieldText(std::string_view name) const = 0;
  virtual const VariableStore& ScriptVariables() const = 0;
};

// Both fail fatally, also when the result would have `size` bytes or more.
Result<std::string> ExpandKeywords(const KeywordSource& source, std::string_view text, size_t size);
Result<std::string> ResolveKeyword(const KeywordSource& source, std::string_view name, size_t size);

}  // namespace krv
