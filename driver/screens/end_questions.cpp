/*
 * Puts the questions that stand between the review screen and its end, each as an alert whose
 * answer becomes a bool. MayEnd asks the end expression first and looks at incomplete items only
 * when that lets the test end. ConfirmsEnd is a separate call and relies on nothing that MayEnd
 * found.
 */
#include "driver/screens/end_questions.h"

#include "driver/screens/krvrev.h"
#include "driver/shell/driver.h"
#include "resources/driver/review_dialog.h"

namespace krv {

Result<bool> EndQuestions::MayEnd() const {
  if (!TRY(CheckEndTestExpression(driver_))) return false;
  return AllowsIncompleteItems();
}

bool EndQuestions::AllowsIncompleteItems() const {
  Run& run = driver_.run;
  // With no incomplete item in the list there is nothing to ask, and the end is allowed.
  if (list_.FindFirstFilteredItem(review_dialog::kReviewIncomplete) == kNoItem) return true;
  const int required = list_.FindFirstItem([](const ItemEntry& item) {
    return !item.flags.Has(ItemFlag::Complete) && !item.flags2.Has(ItemFlag2::MaySkip);
  });
  if (required != kNoItem) {
    list_.Select(required);
    ShowAlert(AlertIcon::Exclamation, help::kRequiredItem, Message::RequiredItemIncomplete);
    return false;
  }

  // The wording comes from the first text that isn't empty: the current section's, in per-section
  // delivery only, then the test's, then the loaded string.
  const SectionEntry* section = run.test.settings.perSectionMode ? run.CurrentSection() : nullptr;
  std::string question = section ? section->reviewQuestion : "";
  if (question.empty()) question = run.test.settings.reviewQuestion;
  if (question.empty()) question = sys::LoadString(Message::ExitWithIncompleteItems);
  return ShowAlert({AlertIcon::StopWarning, AlertButtons::YesNo, AlertDefault::Second},
                   help::kIncompleteItems, Message::PlainText, question) == AlertAnswer::Yes;
}

bool EndQuestions::ConfirmsEnd() const {
  const Run& run = driver_.run;
  const bool perSection = run.test.settings.perSectionMode;
  if (run.inCommentPeriod && perSection) return true;
  const Message warning = run.inCommentPeriod ? Message::ConfirmEndCommentPeriod
                          : perSection        ? Message::WillEndSection
                                              : Message::WillEndSession;
  return ShowAlert({AlertIcon::Information, AlertButtons::OkCancel, AlertDefault::Second},
                   help::kEndSession, warning) == AlertAnswer::Ok;
}

}  // namespace krv
