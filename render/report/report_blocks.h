// The open @if, @repeat and @foreach blocks of a report template.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression/eval.h"

namespace krv {

struct ReportBlock {
  enum class Kind { If, Else, Repeat, Foreach };

  Kind kind = Kind::If;
  bool active = false;  // its lines are carried out
  std::string name;     // of a loop's variable
  ExprValue value;      // of that variable: the counter, or the key of the current element
  int32_t limit = 0;
  const Variable* array = nullptr;
  // Where a loop's body starts.
  int32_t position = 0;
  int lineCount = 0;
};

class ReportBlocks {
 public:
  // A block that is opened while skipping must be inactive.
  bool IsSkipping() const { return !blocks_.empty() && !blocks_.back().active; }
  bool IsEmpty() const { return blocks_.empty(); }
  std::optional<ExprValue> FindLoopValue(std::string_view name) const;

  Status CheckRoom() const;
  void Open(ReportBlock block) { blocks_.push_back(std::move(block)); }
  Status Else();
  // Gives the loop whose body is to run again, or closes the block and gives null.
  Result<const ReportBlock*> End(WorkCount& work);

 private:
  std::vector<ReportBlock> blocks_;
};

}  // namespace krv
