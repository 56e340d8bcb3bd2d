#include "driver/screens/krvdlvr.h"

#include "driver/commands/dde.h"
#include "driver/commands/krvexapp.h"
#include "driver/screens/comment.h"
#include "driver/screens/item_exit.h"
#include "driver/screens/item_keys.h"
#include "driver/screens/item_layout.h"
#include "driver/screens/item_page.h"
#include "driver/screens/krvexhib.h"
#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "driver/time/clock.h"
#include "driver/time/clock_face.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_dialogs.h"
#include "driver/time/time_text.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "platform/gui/controls.h"
#include "platform/gui/loop.h"
#include "render/windows/krvitem.h"

namespace krv {
namespace {

using namespace item_dialog;

HelpContext HelpForItem(const ItemResponseState& state) {
  const auto either = [&](const help::ItemTopics& topics) {
    return state.run.test.settings.allowReview ? topics.withReview : topics.withoutReview;
  };
  if (state.run.CurrentItem()->flags.Has(ItemFlag::AnsweredByDde)) return either(help::kTaskItem);
  if (TakesSeveralChoices(state.answerType)) return either(help::kSeveralChoicesItem);
  switch (state.answerType) {
    case ItemType::TypedText:
    case ItemType::Essay: return either(help::kTypedItem);
    case ItemType::Information: return help::kInformationItem;
    case ItemType::SingleHotArea: return either(help::kOneMarkItem);
    case ItemType::MultipleHotArea: return either(help::kSeveralMarksItem);
    default: return either(state.groupedChoices ? help::kGroupedItem : help::kOneChoiceItem);
  }
}

ItemDialogResult ResultOfLeaving(Direction direction) {
  if (direction == Direction::Stay) return ItemDialogResult::ItemReview;
  return direction == Direction::Forward ? ItemDialogResult::PastLastItem
                                         : ItemDialogResult::BeforeFirstItem;
}

// Where the dialog stands. Alerts, feedback and commands run message loops of their own, so a tick
// or a command from another program may come at any moment, also while an item is being left or
// put up. A command only asks for a move, which the dialog's own loop makes between two messages,
// and a time-out waits until no item is changing, though what is open over the item ends at once.
// So a tick, a command and a move never cross.
enum class Phase {
  Changing,          // from leaving an item, or opening, until the next one's entry command has run
  ChangingTimeUp,    // the same, and the time ran out meanwhile: what is open over the item ends
                     // as soon as no DDE exchange is busy, and the item once it stands
  ChangingTimedOut,  // the same, once what was open has ended
  OnItem,            // the candidate answers the item
  MoveAsked,         // the loop leaves next, in the direction asked
  TimeUp,            // the loop ends the item as soon as no DDE exchange is busy
  TimingOut,         // the item is being left because the time is up
  Over,              // the dialog has its result
};

enum class Event {
  ItemStands,     // the item's entry command has run, or leaving it kept the candidate there
  MoveAsked,      // Next, Previous or Item Review, by the candidate or a command
  TimeRanOut,     // a tick found the time up
  WindowsEnd,     // what is open over the item is told to end
  MoveBegins,     // the loop takes the move
  TimeOutBegins,  // the loop ends the item for the time
};

struct Transition {
  Phase from;
  Event event;
  Phase to;
};

// Every change of phase but the end (EndItemDialog), which may come in any phase. An event that a
// phase does not list is dropped: a move asked while the item changes was meant for the item
// before, and must not skip the next; once the time is up, it alone ends the item.
constexpr Transition kTransitions[] = {
    {Phase::Changing, Event::ItemStands, Phase::OnItem},
    {Phase::Changing, Event::TimeRanOut, Phase::ChangingTimeUp},
    {Phase::ChangingTimeUp, Event::WindowsEnd, Phase::ChangingTimedOut},
    {Phase::ChangingTimeUp, Event::ItemStands, Phase::TimeUp},
    {Phase::ChangingTimedOut, Event::ItemStands, Phase::TimeUp},
    {Phase::OnItem, Event::MoveAsked, Phase::MoveAsked},
    {Phase::OnItem, Event::TimeRanOut, Phase::TimeUp},
    {Phase::MoveAsked, Event::MoveAsked, Phase::MoveAsked},  // the later one counts
    {Phase::MoveAsked, Event::TimeRanOut, Phase::TimeUp},
    {Phase::MoveAsked, Event::MoveBegins, Phase::Changing},
    {Phase::TimeUp, Event::TimeOutBegins, Phase::TimingOut},
};

// Whether a tick shows the time and asks the timed alerts: until the time has run out. The clock
// then stays at it, since booking the stay may give a section time back.
bool WatchesTheClock(Phase phase) {
  return phase == Phase::Changing || phase == Phase::OnItem || phase == Phase::MoveAsked;
}

class ItemDialog {
 public:
  ItemDialog(Driver& driver, DeliveryState state) : driver_(driver), state_(state) {}
  ~ItemDialog();

  ItemDialogResult Deliver();

 private:
  Status Open();
  Status InitItemDialog();
  void RunLoop();
  bool IsClosing() const;
  bool IsOver() const { return phase_ == Phase::Over || IsClosing(); }
  bool IsTimeOutDue() const { return phase_ == Phase::TimeUp && !IsDdeBusy(driver_); }
  bool Handle(Event event);
  void Route(gui::Msg& message);
  void EndItemDialog(ItemDialogResult result);
  void Check(const Status& status);

  gui::Reply ITEMDIALOG(gui::Msg& message);
  void TakeFocus() const;
  void ShowTime() const;
  Status OnCommand(int id);
  void OnNext();
  Status OnPrevious();
  Status OnTick();

  void RequestLeaving(Direction direction);
  Status Leave(Direction direction);
  Status TimeOut();
  static ItemDialogResult TimeOverResult(TimeUpReason reason);

  Driver& driver_;
  Run& run_ = driver_.run;
  ItemResponseState& response_ = driver_.response;
  const DeliveryState state_;
  gui::Window dialog_;
  ItemLayout layout_;
  ReviewRange reviewRange_;
  std::string timeFormat_;

  Phase phase_ = Phase::Changing;
  Direction move_ = Direction::Stay;                  // the one asked, in MoveAsked
  ItemDialogResult result_ = ItemDialogResult::Stop;  // once Over
};

ItemDialog::~ItemDialog() {
  FreeItemPage(driver_);
  dialog_.Destroy();
}

ItemDialogResult ItemDialog::Deliver() {
  Check(Open());
  RunLoop();
  return phase_ == Phase::Over && !driver_.closing ? result_ : ItemDialogResult::Stop;
}

Status ItemDialog::Open() {
  reviewRange_ = TRY(GetReviewRange(run_));
  if (const sys::DialogTemplate* layout = sys::Resources().FindDialog(kName)) {
    dialog_ = gui::CreateDialog(*layout, driver_.mainWindow,
                                [this](gui::Msg& message) { return ITEMDIALOG(message); });
  }
  if (!dialog_) return FailFatally(Message::CannotCreateDialog, kName);
  driver_.itemDialog = dialog_;
  TRY(InitItemDialog());
  AddTickWindow(driver_, dialog_);
  dialog_.Show();
  TakeFocus();
  FitMainWindowToTopWindow(driver_);
  TRY(RunEntryCommand(driver_));
  Handle(Event::ItemStands);
  return {};
}

Status ItemDialog::InitItemDialog() {
  const TestSettings& settings = run_.test.settings;
  response_.displayWindow = dialog_.Item(kDisplay);
  response_.nextCaption = dialog_.Item(kNext).Text();
  response_.moreCaption = TRY(RequireString(Message::MoreButton));
  response_.nextIsNext = true;
  timeFormat_ = HasTimeLimit(run_) ? dialog_.Item(kTimeText).Text()
                                   : TRY(RequireString(Message::CurrentTimeFormat));
  dialog_.Item(kMark).Show(settings.allowMarking);
  layout_ = ItemLayout(dialog_, ClockButtonSize(driver_), settings.answerKeyMode);
  dialog_.Move(layout_.Placement(driver_.items.dialogRect));

  TRY(EnterFirstItem(run_, state_));
  TRY(PresentItem(driver_, reviewRange_, layout_.buttonRow));
  ShowTime();
  return {};
}

// The only place where an item is left.
void ItemDialog::RunLoop() {
  const auto hasWork = [this] { return IsOver() || IsTimeOutDue() || phase_ == Phase::MoveAsked; };
  while (!IsOver()) {
    if (IsTimeOutDue()) {
      Check(TimeOut());
    } else if (phase_ == Phase::MoveAsked) {
      Check(Leave(move_));
    } else if (std::optional<gui::Msg> message = gui::WaitMessage(hasWork)) {
      Route(*message);
    }
  }
}

// The program ends, or will once the main loop takes the close that waits for the main window,
// which is left in the queue for it. Nothing new begins then.
bool ItemDialog::IsClosing() const {
  const auto waits = [this](gui::MessageId id) { return gui::IsQueued(driver_.mainWindow, id); };
  return driver_.closing || !dialog_ || waits(gui::WM_CLOSE) || waits(gui::WM_DESTROY) ||
         waits(gui::WM_QUIT);
}

// Gives whether the phase has changed.
bool ItemDialog::Handle(Event event) {
  for (const auto& [from, on, to] : kTransitions) {
    if (from == phase_ && on == event) {
      phase_ = to;
      return true;
    }
  }
  return false;
}

void ItemDialog::Route(gui::Msg& message) {
  const bool isKey =
      message.id == gui::WM_KEYDOWN || message.id == gui::WM_KEYUP || message.id == gui::WM_CHAR;
  if (!isKey || !FilterItemDialogMessage(driver_, message)) gui::DispatchMessage(message);
}

void ItemDialog::EndItemDialog(ItemDialogResult result) {
  RemoveTickWindow(driver_, dialog_);
  phase_ = Phase::Over;
  result_ = result;
}

// No state follows a Stop, so even a failure without a message of its own must end the program.
void ItemDialog::Check(const Status& status) {
  if (status) return;
  const ErrorCode& error = status.error();
  ShowFailure(error.IsInternal() && !driver_.closing ? Message::InternalError : error);
  EndItemDialog(ItemDialogResult::Stop);
}

gui::Reply ItemDialog::ITEMDIALOG(gui::Msg& message) {
  if (!dialog_) return gui::Reply::Default;
  switch (message.id) {
    case gui::WM_COMMAND: Check(OnCommand(message.As<gui::Command>().id)); break;
    case gui::WM_TIMER: Check(OnTick()); break;
    case gui::WM_SIZE: layout_.LayoutItemDialog(); break;
    case gui::WM_GETMINMAXINFO: message.As<gui::Size>() = layout_.minimumSize(); break;
    case gui::WM_SETFOCUS: TakeFocus(); break;
    case gui::WM_ACTIVATE:
      if (message.As<bool>()) TakeFocus();
      break;
    case gui::WM_SETCURSOR:
      if (!IsDdeBusy(driver_)) return gui::Reply::Default;
      message.As<gui::Cursor>() = gui::Cursor::Wait;
      break;
    case gui::WM_DRAWITEM: {
      int lastMinute = kNoMinuteDrawn;
      Check(DrawClockButton(driver_, message.As<gui::DrawItemEvent>(), lastMinute));
      break;
    }
    case gui::WM_DESTROY:
      RemoveTickWindow(driver_, dialog_);
      driver_.itemDialog = {};
      CloseAllExhibits(driver_);
      return gui::Reply::Default;
    default: return gui::Reply::Default;
  }
  return gui::Reply::Handled;
}

void ItemDialog::TakeFocus() const {
  const bool typed = response_.displayMode == DisplayMode::AnswerEdits && !run_.inCommentPeriod;
  dialog_.Item(typed ? kDisplay : kNext).SetFocus();
}

void ItemDialog::ShowTime() const {
  PaintTimeText(driver_, dialog_.Item(kTimeText), timeFormat_, IntervalSeconds(run_));
  dialog_.Item(kClock).Invalidate();
}

Status ItemDialog::OnCommand(int id) {
  if (IsOver() || !response_.pageReady) return {};
  switch (id) {
    case gui::kIdOk:
    case kNext: OnNext(); break;
    case kPrevious: return OnPrevious();
    case kItemReview: RequestLeaving(Direction::Stay); break;
    case gui::kIdCancel:
      if (run_.restartPoint == RestartPoint::Review) RequestLeaving(Direction::Stay);
      break;
    case kMark:
      run_.CurrentItem()->flags.Set(ItemFlag::Marked, gui::Toggle(dialog_.Item(id)).IsChecked());
      break;
    case kExhibit:
      if (layout_.buttonRow.IsShown(kExhibit)) return ChooseAndOpenExhibit(driver_);
      break;
    case kComment:
      return OpenCommentDialog(driver_, dialog_, CommentContext::Item, run_.CurrentItemName());
    case kClock: return ShowTimeDialog(driver_, dialog_);
    case kHelpButton: driver_.dialogs.CallHelp(HelpForItem(response_)); break;
    default: break;
  }
  return {};
}

void ItemDialog::OnNext() {
  if (response_.nextIsNext) return RequestLeaving(Direction::Forward);
  response_.displayWindow.Send(gui::WM_VSCROLL, gui::ScrollEvent{gui::ScrollAction::PageForward});
  response_.displayWindow.Update();
}

// A command may ask for it where there is nothing to go back to.
Status ItemDialog::OnPrevious() {
  if (layout_.buttonRow.IsShown(kPrevious) ||
      TRY(FindAdjacentItem(run_, Direction::Back)) != kNoItem) {
    RequestLeaving(Direction::Back);
  }
  return {};
}

Status ItemDialog::OnTick() {
  if (WatchesTheClock(phase_)) {
    ShowTime();
    if (phase_ == Phase::OnItem && IsBookingDue(run_)) TRY(KeepStandingAnswer(driver_));
    if (!TRY(CheckTimedAlerts(driver_, IntervalSeconds(run_)))) Handle(Event::TimeRanOut);
  }
  // Feedback, or an alert that holds the candidate on the item, would keep the item from ending.
  if (phase_ == Phase::ChangingTimeUp && !IsDdeBusy(driver_) && !IsClosing()) {
    Handle(Event::WindowsEnd);
    EndTimeBoundDialogs(driver_);
  }
  // At once if possible, so that an open comment or time dialog does not keep the clock running.
  return IsTimeOutDue() && !IsClosing() ? TimeOut() : Status();
}

void ItemDialog::RequestLeaving(Direction direction) {
  if (IsDdeBusy(driver_)) {
    ShowAlert(AlertIcon::Exclamation, help::kDdeBusy, Message::DdeBusy);
  } else if (Handle(Event::MoveAsked)) {
    move_ = direction;
  }
}

Status ItemDialog::Leave(Direction direction) {
  Handle(Event::MoveBegins);
  switch (TRY(LeaveItem(driver_, direction))) {
    case Departure::Stayed: break;
    case Departure::Left: EndItemDialog(ResultOfLeaving(direction)); return {};
    case Departure::TimeOver: EndItemDialog(TimeOverResult(TimeOutReason(run_))); return {};
    case Departure::Moved:
      TRY(PresentItem(driver_, reviewRange_, layout_.buttonRow));
      TRY(RunEntryCommand(driver_));
      break;
  }
  if (gui::ActiveWindow() == dialog_) TakeFocus();
  Handle(Event::ItemStands);
  return {};
}

Status ItemDialog::TimeOut() {
  Handle(Event::TimeOutBegins);
  const TimeUpReason reason = TimeOutReason(run_);
  // The item's time ends on the tick that found it up, however long the windows over it take to
  // close.
  BookInterval(run_, run_.inCommentPeriod ? TimeAccount::TestOnly : TimeAccount::ItemAndSection);
  StopInterval(run_);
  EndTimeBoundDialogs(driver_);
  TRY(LeaveItemAtTimeOut(driver_));
  if (!IsOver()) SayWhyTimedOut(driver_, reason);
  EndItemDialog(TimeOverResult(reason));
  return {};
}

ItemDialogResult ItemDialog::TimeOverResult(TimeUpReason reason) {
  return reason == TimeUpReason::Section ? ItemDialogResult::SectionTimeOver
                                         : ItemDialogResult::TimeOver;
}

}  // namespace

ItemDialogResult RunItemDialog(Driver& driver, DeliveryState state) {
  return ItemDialog(driver, state).Deliver();
}

}  // namespace krv
