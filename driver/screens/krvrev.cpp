/*
 * Runs the review screen and turns the way the candidate left it into the next delivery state.
 * RunItemReview settles the range and the item to point at, opens the dialog and maps its result;
 * the three review commands become states directly, while ending goes through EndReview. That path
 * moves the run past the range and, in per-section delivery, closes the section.
 * CheckEndTestExpression separately decides whether the test's own condition permits ending.
 */
#include "driver/screens/krvrev.h"

#include "driver/screens/review_dialog.h"
#include "driver/shell/driver.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"

namespace krv {
namespace {

using namespace review_dialog;

// Gives the button by which the candidate left.
Result<int> RunReviewDialog(Driver& driver, const ReviewRange& range) {
  // With the time already overrun the dialog is not opened, and the result is the same as if the
  // candidate had pressed End. Exactly 0 seconds left still opens it.
  if (GetRemainingTime(driver.run, 0, SectionLimit::Check).seconds < 0) {
    ShowAlert(AlertIcon::Exclamation, help::kTimeUp, Message::NoTimeInSession);
    return int{kEnd};
  }
  ReviewDialog dialog(driver, range, TRY(ReviewRowPainter::Load(driver.run, range)));
  return driver.dialogs
      .RunModalDialog(kName, driver.mainWindow,
                      [&](gui::Msg& message) { return dialog.REVIEWDIALOG(message); })
      .value_or(kDialogFailed);
}

// Walks back from the end of the range. With items 10 to 14 where 13 and 14 are off the path and
// 12 is on it, the result is 12. The first item is returned untested when nothing after it is on
// the path.
int LastItemOnPath(const Run& run, const ReviewRange& range) {
  int index = range.last;
  while (index > range.first && !run.test.items[index].flags2.Has(ItemFlag2::OnPath)) --index;
  return index;
}

// Moves to the first item after the range, unless the test ends here.
Result<DeliveryState> GoPastRange(Run& run, const ReviewRange& range) {
  const TimeUpReason reason = GetRemainingTime(run, 0, SectionLimit::Check).reason;
  if (!run.test.settings.perSectionMode && reason != TimeUpReason::Section) {
    return DeliveryState::DELIVERY_FINISH;
  }
  // The search for the next item starts from the current one, so the run first moves to the end of
  // the range.
  run.MoveTo(LastItemOnPath(run, range));
  const int next = TRY(FindNextItem(run, Direction::Forward, DeliveryState::DELIVERY_ITEMS));
  if (next == kNoItem || reason == TimeUpReason::Session) return DeliveryState::DELIVERY_FINISH;
  run.MoveTo(next);
  return DeliveryState::DELIVERY_NEXT_SECTION;
}

Result<DeliveryState> EndReview(Run& run, const ReviewRange& range) {
  // Remembered before GoPastRange, which may move the run into the next section; the end time
  // belongs to the one being left.
  const int section = run.currentSection;
  const DeliveryState next = TRY(GoPastRange(run, range));
  if (run.test.settings.perSectionMode && run.test.IsSection(section)) {
    run.test.sections[section].endTime = sys::Now();
    TRY(LogTimeInSection(run, section));
  }
  return next;
}

}  // namespace

Result<DeliveryState> RunItemReview(Driver& driver) {
  Run& run = driver.run;
  if (run.test.settings.perSectionMode) run.MoveTo(run.currentItem);
  const ReviewRange range = TRY(GetReviewRange(run));
  // A reference into the driver's screen state, so the position survives from one review to the
  // next. One left over from another range is reset to the first item.
  int& reviewItem = driver.screens.reviewItem;
  if (reviewItem < range.first || reviewItem > range.last) reviewItem = range.first;

  switch (TRY(RunReviewDialog(driver, range))) {
    case kReviewItem: return DeliveryState::DELIVERY_REVIEW_ITEMS;
    case kReviewIncomplete: return DeliveryState::DELIVERY_REVIEW_INCOMPLETE;
    case kReviewMarked: return DeliveryState::DELIVERY_REVIEW_MARKED;
    case kEnd: return EndReview(run, range);
  }
  // What has closed the screen under the candidate has a better message than ours, or needs none.
  if (driver.closing || driver.dialogs.HasFatalError()) return Fail(Internal::PassedOn);
  return FailFatally(Message::InternalError);
}

Result<bool> CheckEndTestExpression(Driver& driver) {
  Run& run = driver.run;
  const TestSettings& settings = run.test.settings;
  const std::string& expression = settings.endTestExpression;
  if (expression.empty() || settings.perSectionMode || run.inCommentPeriod) return true;

  // Any nonzero value permits ending. Zero shows the end text and gives false, while an expression
  // that cannot be evaluated is a fatal failure.
  const Result<int32_t> value = EvalCondition(run.ExpressionContext(), expression);
  if (!value) {
    return FailFatally(Message::BadEndTestExpression, ReportErrorText(value.error()), expression);
  }
  if (*value == 0) {
    ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::PlainText, settings.endTestText);
  }
  return *value != 0;
}

}  // namespace krv
