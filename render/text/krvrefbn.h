// Button references: a test's text says <<ItemNextName>> and the candidate reads that button's
// caption in their own language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/chkchar.h"

namespace krv {

struct ButtonRefEntry {
  std::string name;
  int stringNumber = 0;
};

// Takes its table and strings from the current resource module, when it first needs them.
class ButtonReferences {
 public:
  // For formatted and marked-up text. Fails fatally.
  Result<std::string> ExpandButtonRefs(std::string_view text, const TextRules& rules);

 private:
  Status LoadButtonRefTable();
  std::optional<int> FindButtonRef(std::string_view name) const;

  std::vector<ButtonRefEntry> table_;  // by name, in any case
};

}  // namespace krv
