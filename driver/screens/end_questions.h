// What the candidate is asked before the review screen ends.
#pragma once

#include "driver/screens/review_list.h"

namespace krv {

struct Driver;

// In turn: the test's end expression, the items left incomplete, and whether to end at all. Each
// question but the last may keep the candidate on the screen.
class EndQuestions {
 public:
  EndQuestions(Driver& driver, const ReviewList& list) : driver_(driver), list_(list) {}

  // The end expression, then the incomplete items: a required one is selected and told of; of
  // those that may be left, the candidate is asked. Fails fatally.
  Result<bool> MayEnd() const;
  // "This will end ...", answered with OK; nothing is asked in per-section delivery's comment
  // period.
  bool ConfirmsEnd() const;

 private:
  bool AllowsIncompleteItems() const;

  Driver& driver_;
  const ReviewList& list_;
};

}  // namespace krv
