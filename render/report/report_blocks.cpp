/*
 * Keeps a stack of open blocks whose top decides whether lines are carried out. A loop holds its
 * variable's value in its own block, and End either moves that value on or takes the block off.
 */
#include "render/report/report_blocks.h"

#include "platform/system/ascii.h"

namespace krv {
namespace {

using Kind = ReportBlock::Kind;

constexpr size_t kMostBlocks = 10;

// Moves a loop on to its next round, if it has one.
Result<bool> Advance(ReportBlock& block, WorkCount& work) {
  // With a limit of 3 the value goes 1, 2, 3, and the next @end closes the loop.
  if (block.kind == Kind::Repeat && ValueToNumber(block.value) < block.limit) {
    block.value = ValueToNumber(block.value) + 1;
    return true;
  }
  if (block.kind != Kind::Foreach) return false;
  // The body may have added elements, or assigned to the array as a whole.
  const VariableElements& elements = block.array->elements;
  int64_t looked = 0;
  const auto current = elements.Find(block.value, looked);
  work.CountElements(looked);
  if (current == elements.end()) return Fail(ReportError::Iterator);
  const auto next = std::next(current);
  if (next == elements.end()) return false;
  block.value = next->key;
  return true;
}

}  // namespace

std::optional<ExprValue> ReportBlocks::FindLoopValue(std::string_view name) const {
  // From the innermost outwards, so an inner loop hides an outer one whose variable has the same
  // name.
  for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
    if (sys::EqualsNoCase(block->name, name)) return block->value;
  }
  return std::nullopt;
}

Status ReportBlocks::CheckRoom() const {
  if (blocks_.size() == kMostBlocks) return Fail(ReportError::NestedTooDeep);
  return {};
}

Status ReportBlocks::Else() {
  if (blocks_.empty() || blocks_.back().kind != Kind::If) return Fail(ReportError::BadCommand);
  const bool wasActive = blocks_.back().active;
  // Popped first, so that IsSkipping tells of the enclosing block: an @else inside a skipped block
  // stays inactive although its @if was inactive too.
  blocks_.pop_back();
  Open({.kind = Kind::Else, .active = !wasActive && !IsSkipping()});
  return {};
}

Result<const ReportBlock*> ReportBlocks::End(WorkCount& work) {
  if (blocks_.empty()) return Fail(ReportError::BadCommand);
  if (blocks_.back().active && TRY(Advance(blocks_.back(), work))) return &blocks_.back();
  blocks_.pop_back();
  return nullptr;
}

}  // namespace krv
