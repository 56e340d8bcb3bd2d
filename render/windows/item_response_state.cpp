/*
 * Answers two questions from the stored state at each call, so neither result can lag behind a
 * change.
 */
#include "render/windows/item_response_state.h"

#include <algorithm>

#include "engine/run/run.h"

namespace krv {

int ItemResponseState::selectedCount() const {
  return static_cast<int>(std::ranges::count(boxes, true, &ChoiceBox::selected));
}

bool ItemResponseState::AnswersAreHidden() const {
  return run.inCommentPeriod && !run.test.settings.showAnswersInCommentPeriod;
}

}  // namespace krv
