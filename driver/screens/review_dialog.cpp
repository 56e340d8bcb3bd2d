/*
 * Handles the messages of the review dialog and lets the candidate go back to an item or end.
 * Commands and timer ticks both lead to Leave, which settles the run, books the time and closes
 * the dialog with the id that RunItemReview turns into a state. Questions and alerts can let
 * further messages in while they are open, so phase_ guards against leaving twice. A failed
 * handler closes the dialog with kDialogFailed.
 */
#include "driver/screens/review_dialog.h"

#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "driver/time/clock.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_dialogs.h"
#include "engine/model/item_lookup.h"
#include "engine/run/tdrlog.h"
#include "platform/gui/application.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

using namespace review_dialog;

constexpr size_t kCaptionSize = 256;

}  // namespace

ReviewDialog::ReviewDialog(Driver& driver, const ReviewRange& range, ReviewRowPainter painter)
    : driver_(driver),
      run_(driver.run),
      range_(range),
      painter_(std::move(painter)),
      list_(driver.run, range),
      clock_(driver),
      questions_(driver, list_) {}

gui::Reply ReviewDialog::REVIEWDIALOG(gui::Msg& message) {
  Status status;
  switch (message.id) {
    case gui::WM_INITDIALOG:
      // The window is known from this message on; the handlers below rely on it.
      dialog_ = message.window;
      status = InitReviewDialog();
      break;
    case gui::WM_PAINT: Paint(*message.As<gui::PaintEvent>().surface); break;
    case gui::WM_DRAWITEM: DrawItem(message.As<gui::DrawItemEvent>()); break;
    case gui::WM_COMMAND: status = OnCommand(message.As<gui::Command>()); break;
    case gui::WM_TIMER: status = OnTick(); break;
    case gui::WM_DESTROY: RemoveTickWindow(driver_, dialog_); break;
    default: return gui::Reply::Default;
  }
  if (!status) {
    // Set before the failure is shown, so that ticks and commands arriving meanwhile do nothing.
    phase_ = Phase::Left;
    ShowFailure(status.error());
    gui::EndDialog(dialog_, kDialogFailed);
  }
  return gui::Reply::Handled;
}

Status ReviewDialog::InitReviewDialog() {
  clock_.Open(dialog_);
  const gui::Window count = dialog_.Item(kItemCount);
  // The control's own text is the pattern for the count.
  count.SetText(sys::Format(count.Text(), range_.count));
  TRY(SetCaption());

  list_.FillList(dialog_, painter_);
  // RunItemReview has already brought this item into the range.
  list_.Select(driver_.screens.reviewItem);
  list_.FocusNumber();
  legends_.ArrangeButtonsAndLegends(dialog_, list_.FindFirstFilteredItem(kReviewMarked) != kNoItem,
                                    list_.FindFirstFilteredItem(kReviewIncomplete) != kNoItem);
  CenterWindow(dialog_);
  // Paired with RemoveTickWindow at WM_DESTROY.
  AddTickWindow(driver_, dialog_);
  return {};
}

// In whole-test delivery outside a comment period, the dialog keeps the caption it came with.
Status ReviewDialog::SetCaption() const {
  const SectionEntry* section = run_.test.settings.perSectionMode ? run_.CurrentSection() : nullptr;
  if (section) {
    const std::string pattern = TRY(RequireString(
        run_.inCommentPeriod ? Message::SectionCommentsCaption : Message::SectionReviewCaption));
    dialog_.SetText(
        FillCaptionPlaceholders(run_.test.text.rules, kCaptionSize, pattern, {section->title}));
  } else if (run_.inCommentPeriod) {
    dialog_.SetText(TRY(RequireString(Message::ItemCommentsCaption)));
  }
  return {};
}

// The review's time starts when the candidate first sees it.
void ReviewDialog::Paint(gui::Surface& surface) {
  gui::EnableInputMethod(false);
  legends_.Paint(surface, painter_);
  // Later paints find another phase, so they do not restart the interval.
  if (phase_ == Phase::Opened) {
    phase_ = Phase::Timing;
    clock_.Start();
  }
}

void ReviewDialog::DrawItem(const gui::DrawItemEvent& item) const {
  if (item.controlId == kClock) {
    clock_.DrawClockButton(item);
  } else if (item.rowData >= range_.first && item.rowData <= range_.last) {
    painter_.DrawReviewRow(item);
  }
}

Status ReviewDialog::OnTick() {
  if (phase_ == Phase::Left) return {};
  // A timed alert may stay open while the candidate leaves, hence the second look at the phase
  // after the tick.
  if (TRY(clock_.Tick()) || phase_ == Phase::Left) return {};
  TRY(LogTestStatus(run_, "Time limit exceeded"));
  clock_.Stop();  // before the windows over it close, which may take past the second
  // Windows over the review are closed before the review itself ends.
  EndTimeBoundDialogs(driver_);
  return Leave(kEnd);
}

Status ReviewDialog::OnCommand(const gui::Command& command) {
  if (phase_ == Phase::Left) return {};
  switch (command.id) {
    case kList:
      if (command.notification == gui::Notification::SelectionChanged) {
        // Keeps the number field in step with the list.
        list_.ShowNumberOf(list_.SelectedItem());
      }
      if (command.notification == gui::Notification::DoubleClicked) {
        TRY(ReviewItem(list_.SelectedItem()));
      }
      break;
    case kReviewItem: return ReviewNumberedItem();
    case kReviewMarked:
    case kReviewIncomplete: return ReviewFiltered(command.id);
    case kEnd: return End();
    case kClock: return ShowTimeDialog(driver_, dialog_);
    case kHelpButton: ShowHelp(); break;
  }
  return {};
}

void ReviewDialog::ShowHelp() const {
  const bool perSection = run_.test.settings.perSectionMode;
  if (run_.inCommentPeriod) {
    driver_.dialogs.CallHelp(perSection ? help::kSectionCommentReview : help::kCommentReview);
  } else {
    driver_.dialogs.CallHelp(perSection ? help::kSectionReview : help::kReview);
  }
}

// The number typed is a position within the range, from 1 to its count. If the range starts at
// number 21 and holds 10 items, typing 3 looks up number 21 + 3 - 1 = 23, and 11 brings the alert.
// An empty field means the selected item.
Status ReviewDialog::ReviewNumberedItem() {
  const std::string text = list_.NumberText();
  if (text.empty()) return ReviewItem(list_.SelectedItem());
  const int number = sys::LeadingInteger(text);
  if (number < 1 || number > range_.count) {
    ShowAlert(AlertIcon::Exclamation, help::kItemNumber, Message::EnterItemNumber, range_.count);
    list_.FocusNumber();
    return {};
  }
  return ReviewItem(TRY(ItemIndexFromNumber(run_.test, range_.firstNumber + number - 1)));
}

Status ReviewDialog::ReviewItem(int index) {
  if (index == kNoItem) return {};
  if (!run_.test.items[index].flags2.Has(ItemFlag2::OnPath)) {
    ShowAlert(AlertIcon::Exclamation, help::kItemNotAvailable, Message::ItemNotAvailable);
    return {};
  }
  // Must be set before Leave, which makes this item current.
  driver_.screens.reviewItem = index;
  return Leave(kReviewItem);
}

// Points the review at the first item that matches the command; with no match the dialog stays
// open.
Status ReviewDialog::ReviewFiltered(int command) {
  const int index = list_.FindFirstFilteredItem(command);
  if (index == kNoItem) return {};
  driver_.screens.reviewItem = index;
  return Leave(command);
}

Status ReviewDialog::End() {
  TRY(LogTestStatus(run_, "End Review"));
  // Past the limit there is no choice left, so the end questions are skipped.
  if (clock_.IsPastLimit()) return Leave(kEnd);
  // The time may run out while a question is open; the tick has then already left.
  if (!TRY(questions_.MayEnd()) || phase_ == Phase::Left) return {};
  if (questions_.ConfirmsEnd()) return Leave(kEnd);
  list_.FocusNumber();
  return {};
}

Status ReviewDialog::Leave(int command) {
  // The exchange lets the first call through and turns later ones into no-ops, for instance when a
  // tick leaves while the candidate is confirming the end.
  if (std::exchange(phase_, Phase::Left) == Phase::Left) return {};
  run_.MoveTo(driver_.screens.reviewItem);
  clock_.Stop();
  TRY(LogItems(run_, kNoItem, kNoItem));
  // If the time ran out as the candidate chose an item, the dialog reports End instead, and
  // RunItemReview ends the review rather than returning to the item.
  const bool timeIsOver = !CheckTimeLeft(driver_) && clock_.IsPastLimit();
  gui::EndDialog(dialog_, timeIsOver ? kEnd : command);
  return {};
}

}  // namespace krv
