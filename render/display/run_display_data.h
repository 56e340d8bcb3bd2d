// Gives displays the fields, keywords and items of a run.
#pragma once

#include "render/display/display_context.h"

namespace krv {

struct Run;

class RunDisplayData : public DisplayData {
 public:
  explicit RunDisplayData(Run& run) : run_(run) {}

  Result<std::string> ExpandText(std::string_view text, DisplayElementKind kind) override;
  Result<std::string> ExpandPath(std::string_view path) override;
  std::optional<int> AnswerColumns(std::string_view itemName) const override;

 private:
  Run& run_;
};

}  // namespace krv
