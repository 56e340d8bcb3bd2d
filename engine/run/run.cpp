/*
 * Keeps the run's position consistent and answers the lookups that expressions make. Moving to an
 * item carries the section along, and scoring finds the current item again when pruning has
 * shifted the table.
 */
#include "engine/run/run.h"

#include <algorithm>

#include "engine/model/item_lookup.h"
#include "platform/system/path.h"

namespace krv {

Run::Run() : startDirectory(sys::CurrentDirectory()) {}

Run::~Run() = default;

void Run::MoveTo(int item) {
  currentItem = item;
  if (IsItem(item) && test.SectionOf(test.items[item])) currentSection = test.items[item].section;
}

// The context points back to this run for its keywords, so it must not outlive the run.
EvalContext Run::ExpressionContext() {
  return {.rules = test.text.rules,
          .fields = fields,
          .keywords = this,
          .programs = programs,
          .templateLineCount = templateLineCount};
}

std::string Run::CurrentItemName() const {
  return CurrentItem() ? CurrentItem()->name : "";
}

std::optional<std::string> Run::CandidateFieldText(std::string_view name) const {
  const CandidateField* field = candidate.FindCandidateField(name);
  return field ? std::optional(field->value) : std::nullopt;
}

Status ScoreTest(Run& run, ScoreOptions options) {
  // The name is kept because an index goes stale: if two items before index 7 are pruned, the item
  // is found again at 5. If it was pruned itself, the index is capped to the last item, and an
  // emptied table gives -1, which is kNoItem.
  const std::string current = run.CurrentItemName();
  const int countBefore = run.test.itemCount();
  const Status status = ScoreTest(run.test, run.ExpressionContext(), options);
  if (run.test.itemCount() != countBefore) {
    const int moved = FindItemIndex(run.test, current);
    run.MoveTo(moved != kNoItem ? moved : std::min(run.currentItem, run.test.itemCount() - 1));
    // The path holds indices into the old table.
    run.path.order.clear();
  }
  return status;
}

}  // namespace krv
