#include "driver/screens/item_exit.h"

#include "driver/commands/startfin.h"
#include "driver/screens/item_response.h"
#include "driver/screens/krvexhib.h"
#include "driver/screens/krvfdbck.h"
#include "driver/screens/krvrev.h"
#include "driver/shell/driver.h"
#include "driver/time/krvtimer.h"
#include "engine/model/item_lookup.h"
#include "engine/run/leave_item.h"
#include "engine/run/run_clock.h"
#include "engine/scoring/item_score.h"
#include "render/windows/krvitem.h"

namespace krv {
namespace {

enum class Verdict { Answered, Skipped, Refused };

bool HasTimeLeft(const Run& run) {
  return !GetRemainingTime(run, 0, SectionLimit::Check).IsUp();
}

// Every alert and command runs a message loop, in which the driver may be told to end.
bool WasInterrupted(const Driver& driver) {
  return driver.closing || !driver.itemDialog;
}

void AskForAnswer(const ItemResponseState& state, const ItemEntry& item) {
  const bool takesSeveral = state.groupedChoices || TakesSeveralChoices(state.answerType) ||
                            state.answerType == ItemType::MultipleHotArea;
  if (takesSeveral && item.response && state.minRequired > 1) {
    ShowAlert(AlertIcon::Exclamation, help::kTooFewAnswers, Message::TooFewAnswers,
              state.minRequired);
  } else {
    ShowAlert(AlertIcon::Exclamation, help::kAnswerRequired, Message::AnswerRequired);
  }
}

Verdict JudgeAnswer(const ItemResponseState& state) {
  const ItemEntry& item = *state.run.CurrentItem();
  if (item.flags.Has(ItemFlag::Complete)) return Verdict::Answered;
  // Nothing can be answered any more, so to insist would trap the candidate.
  if (state.run.inCommentPeriod) return Verdict::Skipped;
  if (!item.flags2.Has(ItemFlag2::MaySkip)) {
    AskForAnswer(state, item);
    return Verdict::Refused;
  }
  if (state.run.test.settings.allowReview) return Verdict::Skipped;
  const AlertAnswer answer =
      ShowAlert({AlertIcon::Exclamation, AlertButtons::OkCancel, AlertDefault::Second},
                help::kSkipForGood, Message::ConfirmSkipForGood);
  return answer == AlertAnswer::Ok ? Verdict::Answered : Verdict::Refused;
}

// Without a review screen, passing the last item ends the test.
bool MayPassLastItem(Driver& driver) {
  if (driver.run.test.settings.allowReview) return true;
  const Result<bool> allowed = CheckEndTestExpression(driver);
  return !allowed || *allowed;
}

Result<Departure> GoTo(Driver& driver, int target) {
  Run& run = driver.run;
  const bool noWayBack =
      target == kNoItem && !run.CurrentSection()->flags.Has(SectionFlag::AllowReview);
  if (run.test.settings.perSectionMode && (noWayBack || !HasTimeLeft(run))) {
    TRY(EndCurrentSection(run));
  }
  const bool timeLeft = CheckTimeLeft(driver);
  StopInterval(run);  // painting the page behind feedback or an alert has started it again
  if (WasInterrupted(driver)) return Departure::Stayed;
  if (!timeLeft) return Departure::TimeOver;
  if (target == kNoItem) return Departure::Left;
  run.MoveTo(target);
  return Departure::Moved;
}

// One departure from the current item: the steps of Leave, in turn. Each gives whether the
// candidate goes on, and each may run a message loop (the exit command, an alert, feedback), in
// which the driver may be told to end; the candidate then stays too.
class ItemExit {
 public:
  ItemExit(Driver& driver, Direction direction, bool timedOut)
      : driver_(driver), run_(driver.run), direction_(direction), timedOut_(timedOut) {}

  Result<Departure> Leave();

 private:
  Result<bool> RunExitCommand();
  Result<bool> TakeAnswer();
  Result<bool> CheckCompleteness();
  Result<bool> Record();
  Result<bool> ClosePage();

  Driver& driver_;
  Run& run_;
  const Direction direction_;
  const bool timedOut_;   // then the candidate cannot stay, and an incomplete answer is kept
  bool mayStay_ = false;  // time is left: an exit command or the end expression may hold on
  Verdict verdict_ = Verdict::Refused;
  ItemOutcome outcome_;
};

Result<Departure> ItemExit::Leave() {
  using Step = Result<bool> (ItemExit::*)();
  static constexpr Step kSteps[] = {&ItemExit::RunExitCommand, &ItemExit::TakeAnswer,
                                    &ItemExit::CheckCompleteness, &ItemExit::Record,
                                    &ItemExit::ClosePage};
  if (!run_.CurrentItem() || !run_.test.SectionOf(*run_.CurrentItem())) {
    return FailFatally(Message::InternalError);
  }
  BookInterval(run_, run_.inCommentPeriod ? TimeAccount::TestOnly : TimeAccount::ItemAndSection);
  mayStay_ = !timedOut_ && HasTimeLeft(run_);
  for (const Step step : kSteps) {
    if (!TRY((this->*step)()) || WasInterrupted(driver_)) return Departure::Stayed;
  }
  return GoTo(driver_, outcome_.target);
}

// An exit command that ends with CMD_ITEM_STOP holds the candidate. The comment period runs none,
// and takes no answers.
Result<bool> ItemExit::RunExitCommand() {
  ItemEntry& item = *run_.CurrentItem();
  const std::string command = item.exitCommand;
  if (run_.inCommentPeriod || command.empty()) return true;
  item.flags2.Clear(ItemFlag2::ScoreFromOutside);
  const CommandOutcome outcome = TRY(RunCommand(driver_, command, CommandContext::ItemEvent));
  return outcome.lastOpcode != Property::CMD_ITEM_STOP || !mayStay_;
}

Result<bool> ItemExit::TakeAnswer() {
  if (run_.inCommentPeriod) return true;
  ItemEntry& item = *run_.CurrentItem();
  if (!item.flags.Has(ItemFlag::AnsweredByDde)) TRY(CollectResponse(driver_.response));
  for (const std::string& name : item.parts) {
    const ItemEntry* part = FindItemByName(run_.test, name);
    if (!part) return FailFatally(Message::InternalError);
    if (!part->flags.Has(ItemFlag::Complete)) item.flags.Clear(ItemFlag::Complete);
  }
  return true;
}

Result<bool> ItemExit::CheckCompleteness() {
  verdict_ = JudgeAnswer(driver_.response);
  return verdict_ != Verdict::Refused || timedOut_;
}

// Scores and logs the answer, and finds the item to go to; passing the last one may be refused.
Result<bool> ItemExit::Record() {
  outcome_ = TRY(RecordAnswer(run_, direction_));
  const bool passesLastItem = direction_ != Direction::Stay && outcome_.target == kNoItem;
  return !passesLastItem || !mayStay_ || MayPassLastItem(driver_);
}

Result<bool> ItemExit::ClosePage() {
  ItemResponseState& state = driver_.response;
  StopInterval(run_);
  CloseAllExhibits(driver_);
  for (ChoiceBox& box : state.boxes) box.edit = {};
  if (run_.test.settings.showFeedback && verdict_ == Verdict::Answered) {
    TRY(ShowFeedback(driver_, outcome_.correct));
  }
  if (state.displayMode == DisplayMode::ChoiceBoxes) SetChoiceFocus(state, 0, false);
  return true;
}

}  // namespace

Result<Departure> LeaveItem(Driver& driver, Direction direction) {
  return ItemExit(driver, direction, false).Leave();
}

Status LeaveItemAtTimeOut(Driver& driver) {
  TRY(ItemExit(driver, Direction::Stay, true).Leave());
  return {};
}

// An exit command, parts, or an estimate or a draw that goes on from the answer would make leaving
// more than taking it; such an answer waits for the candidate to leave.
Status KeepStandingAnswer(Driver& driver) {
  const Run& run = driver.run;
  ItemEntry* item = driver.run.CurrentItem();
  const SectionEntry* section = item ? run.test.SectionOf(*item) : nullptr;
  if (!section || !driver.response.pageReady || run.inCommentPeriod) return {};
  const bool takenElsewhere = item->flags.Has({ItemFlag::AnsweredByDde, ItemFlag::Hidden});
  const bool leavingDoesMore = !item->exitCommand.empty() || !item->parts.empty() ||
                               run.test.hasAdaptiveSection || run.test.hasDrawnSlots;
  if (takenElsewhere || leavingDoesMore) return {};
  TRY(CollectResponse(driver.response));
  TRY(ScoreItem(run.test, *item));
  return {};
}

}  // namespace krv
