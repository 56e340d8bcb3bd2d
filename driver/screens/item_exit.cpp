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

// Says whether the command wants the candidate to stay.
Result<bool> RunExitCommand(Driver& driver) {
  ItemEntry& item = *driver.run.CurrentItem();
  const std::string command = item.exitCommand;
  if (command.empty()) return false;
  item.flags2.Clear(ItemFlag2::ScoreFromOutside);
  const CommandOutcome outcome = TRY(RunCommand(driver, command, CommandContext::ItemEvent));
  return outcome.lastOpcode == Property::CMD_ITEM_STOP;
}

Status TakeAnswer(ItemResponseState& state) {
  ItemEntry& item = *state.run.CurrentItem();
  if (!item.flags.Has(ItemFlag::AnsweredByDde)) TRY(CollectResponse(state));
  for (const std::string& name : item.parts) {
    const ItemEntry* part = FindItemByName(state.run.test, name);
    if (!part) return FailFatally(Message::InternalError);
    if (!part->flags.Has(ItemFlag::Complete)) item.flags.Clear(ItemFlag::Complete);
  }
  return {};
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

Verdict CheckCompleteness(const ItemResponseState& state) {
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

Status ClosePage(Driver& driver, Verdict verdict, bool correct) {
  ItemResponseState& state = driver.response;
  StopInterval(driver.run);
  CloseAllExhibits(driver);
  for (ChoiceBox& box : state.boxes) box.edit = {};
  if (driver.run.test.settings.showFeedback && verdict == Verdict::Answered) {
    TRY(ShowFeedback(driver, correct));
  }
  if (state.displayMode == DisplayMode::ChoiceBoxes) SetChoiceFocus(state, 0, false);
  return {};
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

Result<Departure> Leave(Driver& driver, Direction direction, bool timedOut) {
  Run& run = driver.run;
  if (!run.CurrentItem() || !run.test.SectionOf(*run.CurrentItem())) {
    return FailFatally(Message::InternalError);
  }
  BookInterval(run, run.inCommentPeriod ? TimeAccount::TestOnly : TimeAccount::ItemAndSection);
  const bool mayStay = !timedOut && HasTimeLeft(run);
  if (!run.inCommentPeriod) {
    const bool stopped = TRY(RunExitCommand(driver));
    if ((stopped && mayStay) || WasInterrupted(driver)) return Departure::Stayed;
    TRY(TakeAnswer(driver.response));
  }
  const Verdict verdict = CheckCompleteness(driver.response);
  if ((verdict == Verdict::Refused && !timedOut) || WasInterrupted(driver)) {
    return Departure::Stayed;
  }

  const ItemOutcome outcome = TRY(RecordAnswer(run, direction));
  const bool passesLastItem = direction != Direction::Stay && outcome.target == kNoItem;
  if ((passesLastItem && mayStay && !MayPassLastItem(driver)) || WasInterrupted(driver)) {
    return Departure::Stayed;
  }
  TRY(ClosePage(driver, verdict, outcome.correct));
  if (WasInterrupted(driver)) return Departure::Stayed;
  return GoTo(driver, outcome.target);
}

}  // namespace

Result<Departure> LeaveItem(Driver& driver, Direction direction) {
  return Leave(driver, direction, false);
}

Status LeaveItemAtTimeOut(Driver& driver) {
  TRY(Leave(driver, Direction::Stay, true));
  return {};
}

}  // namespace krv
