#include "driver/screens/review_dialog.h"

#include <algorithm>

#include "driver/screens/krvrev.h"
#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "driver/shell/window_layout.h"
#include "driver/time/clock.h"
#include "driver/time/clock_face.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_dialogs.h"
#include "driver/time/time_text.h"
#include "engine/dialogs/button_row.h"
#include "engine/model/item_lookup.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

using namespace review_dialog;

constexpr int kMostColumns = 3;
constexpr int kListFrame = 2;
constexpr int kLongestNumber = 4;
constexpr size_t kCaptionSize = 256;

bool IsPastLimit(const Run& run) {
  return GetRemainingTime(run, IntervalSeconds(run), SectionLimit::Check).seconds < 0;
}

}  // namespace

ReviewDialog::ReviewDialog(Driver& driver, const ReviewRange& range, ReviewRowPainter painter)
    : driver_(driver), run_(driver.run), range_(range), painter_(std::move(painter)) {
  for (int index = range.first; index <= range.last; ++index) {
    if (!run_.test.items[index].flags.Has(ItemFlag::Hidden)) rows_.push_back(index);
  }
}

gui::Reply ReviewDialog::REVIEWDIALOG(gui::Msg& message) {
  Status status;
  switch (message.id) {
    case gui::WM_INITDIALOG:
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
    left_ = true;
    ShowFailure(status.error());
    gui::EndDialog(dialog_, kDialogFailed);
  }
  return gui::Reply::Handled;
}

Status ReviewDialog::InitReviewDialog() {
  StopInterval(run_);
  timeFormat_ =
      HasTimeLimit(run_) ? dialog_.Item(kTime).Text() : sys::LoadString(Message::CurrentTimeFormat);
  ShowTime();
  const gui::Window clock = dialog_.Item(kClock);
  clock.Move(gui::Rect::At(clock.Bounds().topLeft(), ClockButtonSize(driver_)));
  const gui::Window count = dialog_.Item(kItemCount);
  count.SetText(sys::Format(count.Text(), range_.count));
  TRY(SetCaption());

  FillList();
  gui::Edit(dialog_.Item(kNumber)).SetLimit(kLongestNumber);
  Select(driver_.screens.reviewItem);
  FocusNumber();
  ArrangeButtonsAndLegends();
  CenterWindow(dialog_);
  AddTickWindow(driver_, dialog_);
  return {};
}

void ReviewDialog::FillList() {
  const gui::ListBox list(dialog_.Item(kList));
  const gui::Size room = list.ClientRect().Grown(-kListFrame, -kListFrame).size();
  const int rowHeight = painter_.RowHeight(list.GetSurface());
  const int perColumn = std::max(1, room.height / rowHeight);
  const int columns = (static_cast<int>(rows_.size()) + perColumn - 1) / perColumn;
  list.SetRowHeight(rowHeight);
  list.SetColumnWidth(room.width / std::clamp(columns, 1, kMostColumns));
  for (const int index : rows_) list.Add("", index);
}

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

void ReviewDialog::ArrangeButtonsAndLegends() {
  const bool anyMarked = FindFirstFilteredItem(kReviewMarked) != kNoItem;
  const bool anyIncomplete = FindFirstFilteredItem(kReviewIncomplete) != kNoItem;
  auto buttons =
      ButtonRow::MeasureButtonRow(dialog_, {kReviewMarked, kReviewIncomplete, kEnd, kHelpButton});
  buttons.Show(kReviewMarked, anyMarked);
  buttons.Show(kReviewIncomplete, anyIncomplete);
  buttons.LayoutButtonRow();

  markedLegend_ = dialog_.Item(kMarkedLegend).Bounds().topLeft();
  incompleteLegend_ =
      anyMarked ? dialog_.Item(kIncompleteLegend).Bounds().topLeft() : markedLegend_;
  dialog_.Item(kMarkedLegend).Show(anyMarked);
  dialog_.Item(kIncompleteLegend).Show(anyIncomplete);
}

void ReviewDialog::Paint(gui::Surface& surface) {
  gui::EnableInputMethod(false);
  DrawReviewLegend(surface, kMarkedLegend, markedLegend_);
  DrawReviewLegend(surface, kIncompleteLegend, incompleteLegend_);
  if (!timing_ && !left_) {
    timing_ = true;
    StartInterval(run_);
  }
}

// The label makes room for the symbol.
void ReviewDialog::DrawReviewLegend(gui::Surface& surface, int legendId, gui::Point at) const {
  const gui::Window label = dialog_.Item(legendId);
  if (!label.IsVisible()) return;
  at.x += legendId == kMarkedLegend ? painter_.DrawMarkedSymbol(surface, at)
                                    : painter_.DrawIncompleteSymbol(surface, at);
  if (label.Bounds().topLeft() != at) label.Move(gui::Rect::At(at, label.Bounds().size()));
}

void ReviewDialog::DrawItem(const gui::DrawItemEvent& item) const {
  if (item.controlId == kClock) {
    int lastMinute = kNoMinuteDrawn;
    (void)DrawClockButton(driver_, item, lastMinute);
  } else if (item.rowData >= range_.first && item.rowData <= range_.last) {
    painter_.DrawReviewRow(item);
  }
}

void ReviewDialog::ShowTime() const {
  PaintTimeText(driver_, dialog_.Item(kTime), timeFormat_, IntervalSeconds(run_));
  dialog_.Item(kClock).Invalidate();
}

Status ReviewDialog::OnTick() {
  if (left_) return {};
  ShowTime();
  if (TRY(CheckTimedAlerts(driver_, IntervalSeconds(run_))) || left_) return {};
  TRY(LogTestStatus(run_, "Time limit exceeded"));
  return Leave(kEnd);
}

Status ReviewDialog::OnCommand(const gui::Command& command) {
  if (left_) return {};
  switch (command.id) {
    case kList:
      if (command.notification == gui::Notification::SelectionChanged) ShowNumberOf(SelectedItem());
      if (command.notification == gui::Notification::DoubleClicked) TRY(ReviewItem(SelectedItem()));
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

Status ReviewDialog::ReviewNumberedItem() {
  const std::string text = dialog_.Item(kNumber).Text();
  if (text.empty()) return ReviewItem(SelectedItem());
  const int number = sys::LeadingInteger(text);
  if (number < 1 || number > range_.count) {
    ShowAlert(AlertIcon::Exclamation, help::kItemNumber, Message::EnterItemNumber, range_.count);
    FocusNumber();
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
  driver_.screens.reviewItem = index;
  return Leave(kReviewItem);
}

Status ReviewDialog::ReviewFiltered(int command) {
  const int index = FindFirstFilteredItem(command);
  if (index == kNoItem) return {};
  driver_.screens.reviewItem = index;
  return Leave(command);
}

Status ReviewDialog::End() {
  TRY(LogTestStatus(run_, "End Review"));
  if (IsPastLimit(run_)) return Leave(kEnd);
  if (!TRY(CheckEndTestExpression(driver_)) || !AllowsIncompleteItems() || left_) return {};
  if (ConfirmsEnd()) return Leave(kEnd);
  FocusNumber();
  return {};
}

bool ReviewDialog::AllowsIncompleteItems() {
  if (FindFirstFilteredItem(kReviewIncomplete) == kNoItem) return true;
  const int required = FindFirstItem([](const ItemEntry& item) {
    return !item.flags.Has(ItemFlag::Complete) && !item.flags2.Has(ItemFlag2::MaySkip);
  });
  if (required != kNoItem) {
    Select(required);
    ShowAlert(AlertIcon::Exclamation, help::kRequiredItem, Message::RequiredItemIncomplete);
    return false;
  }

  const SectionEntry* section = run_.test.settings.perSectionMode ? run_.CurrentSection() : nullptr;
  std::string question = section ? section->reviewQuestion : "";
  if (question.empty()) question = run_.test.settings.reviewQuestion;
  if (question.empty()) question = sys::LoadString(Message::ExitWithIncompleteItems);
  return ShowAlert({AlertIcon::StopWarning, AlertButtons::YesNo, AlertDefault::Second},
                   help::kIncompleteItems, Message::PlainText, question) == AlertAnswer::Yes;
}

bool ReviewDialog::ConfirmsEnd() const {
  const bool perSection = run_.test.settings.perSectionMode;
  if (run_.inCommentPeriod && perSection) return true;
  const Message warning = run_.inCommentPeriod ? Message::ConfirmEndCommentPeriod
                          : perSection         ? Message::WillEndSection
                                               : Message::WillEndSession;
  return ShowAlert({AlertIcon::Information, AlertButtons::OkCancel, AlertDefault::Second},
                   help::kEndSession, warning) == AlertAnswer::Ok;
}

Status ReviewDialog::Leave(int command) {
  if (std::exchange(left_, true)) return {};
  run_.MoveTo(driver_.screens.reviewItem);
  BookInterval(run_, TimeAccount::Section);
  StopInterval(run_);
  TRY(LogItems(run_, kNoItem, kNoItem));
  const bool timeIsOver = !CheckTimeLeft(driver_) && IsPastLimit(run_);
  gui::EndDialog(dialog_, timeIsOver ? kEnd : command);
  return {};
}

int ReviewDialog::FindFirstItem(const std::function<bool(const ItemEntry&)>& matches) const {
  for (const int index : rows_) {
    const ItemEntry& item = run_.test.items[index];
    if (item.flags2.Has(ItemFlag2::OnPath) && matches(item)) return index;
  }
  return kNoItem;
}

int ReviewDialog::FindFirstFilteredItem(int command) const {
  return FindFirstItem([&](const ItemEntry& item) {
    if (command == kReviewMarked) return item.flags.Has(ItemFlag::Marked);
    return !item.flags.Has(ItemFlag::Complete) && !run_.inCommentPeriod;
  });
}

int ReviewDialog::SelectedItem() const {
  const int row = gui::ListBox(dialog_.Item(kList)).Selection();
  return row == gui::ListBox::kNoRow ? kNoItem : rows_[row];
}

void ReviewDialog::Select(int index) const {
  if (rows_.empty()) return;
  // An item that is not listed gives way to the next that is.
  const auto row = std::min(std::ranges::lower_bound(rows_, index), rows_.end() - 1);
  gui::ListBox(dialog_.Item(kList)).Select(static_cast<int>(row - rows_.begin()));
  ShowNumberOf(*row);
}

void ReviewDialog::ShowNumberOf(int index) const {
  if (index == kNoItem) return;
  dialog_.Item(kNumber).SetText(ReviewNumberText(run_.test.items[index], range_));
}

void ReviewDialog::FocusNumber() const {
  const gui::Edit number(dialog_.Item(kNumber));
  number.SetFocus();
  number.SelectAll();
}

}  // namespace krv
