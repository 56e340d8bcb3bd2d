/*
 * Runs the delivery as a chain of states. RunDeliveryState hands the run's state to RunState,
 * whose handler returns the next one to be posted; an empty result posts nothing, and a failure
 * ends in a fatal error. The handlers share the run's current item and restart point, and the
 * driver's returnState, which tells a section's introduction where to go on. The restart points
 * logged on the way let Start bring an interrupted run back to its place. A comment period uses
 * the review states once more, with the answers locked.
 */
#include "driver/delivery/state_machine.h"

#include <algorithm>

#include "driver/commands/dde.h"
#include "driver/commands/krvexapp.h"
#include "driver/commands/startfin.h"
#include "driver/delivery/krvinit.h"
#include "driver/delivery/supervisor.h"
#include "driver/screens/comment.h"
#include "driver/screens/krvdlvr.h"
#include "driver/screens/krvintro.h"
#include "driver/screens/krvrev.h"
#include "driver/screens/krvsumm.h"
#include "driver/screens/section_chooser.h"
#include "driver/shell/status_window.h"
#include "driver/time/clock.h"
#include "driver/time/clock_popup.h"
#include "driver/time/krvtimer.h"
#include "engine/run/item_path.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "engine/run/work_files.h"
#include "engine/run/xtdwrtre.h"
#include "platform/gui/application.h"
#include "platform/system/path.h"
#include "render/print/krvprint.h"
#include "render/report/template_text.h"

namespace krv {
namespace {

using enum DeliveryState;

// An empty state, not a failure: nothing is posted, and the chain rests until some other code
// posts a state.
constexpr std::optional<DeliveryState> kStop;
constexpr ScoreOptions kFinalScoring{.prune = true};

std::string StartStatusText(const Run& run) {
  const std::string seat = sys::GetEnvironment("QMBWS").value_or("unknown seat");
  if (run.options.reprint) return sys::Format("Reprint report: %s", seat);
  return sys::Format(run.restarted ? "Restarted test: %s" : "Started test: %s", seat);
}

int FindFirstItemOfSection(const TestData& test, int section) {
  const auto found = std::ranges::find(test.items, section, &ItemEntry::section);
  return found == test.items.end() ? kNoItem : static_cast<int>(found - test.items.begin());
}

// Opens review, marking and comments whatever the test allowed, and locks the answers. The
// sections need their own flag because LeaveLastItem looks at it when sections are delivered one
// by one. The changes are made to the loaded test, so a restart within the period has to make them
// again.
void BeginCommentPeriod(TestData& test) {
  test.settings.allowReview = test.settings.allowMarking = test.settings.allowComments = true;
  test.settings.allowChanges = false;
  for (SectionEntry& section : test.sections) section.flags.Set(SectionFlag::AllowReview);
}

Status AnnounceCommentPeriod(Run& run) {
  const TestSettings& settings = run.test.settings;
  if (settings.commentPeriodMessage.empty()) {
    ShowAlert(AlertIcon::Information, kNoHelp, Message::CommentPeriodBegins,
              settings.commentPeriod);
    return {};
  }
  const std::string text = TRY(ExpandTemplateText(run, settings.commentPeriodMessage,
                                                  TemplateLayout::Raw, OutputModeOf(run.test)));
  ShowAlert(AlertIcon::Information, kNoHelp, Message::PlainText, text);
  return {};
}

bool IsTimeUp(const Run& run) {
  return GetRemainingTime(run, 0, SectionLimit::Check).IsUp();
}

// Tells whether a review ended with the candidate's choice to look at items again.
bool ReviewsItems(DeliveryState state) {
  return state == DELIVERY_REVIEW_ITEMS || state == DELIVERY_REVIEW_INCOMPLETE ||
         state == DELIVERY_REVIEW_MARKED;
}

}  // namespace

// settings_ refers into the driver's run, so the handlers see what the start-up loads there and
// what a comment period changes later.
StateMachine::StateMachine(Driver& driver, Supervisor& supervisor, DisplayServices& displays,
                           std::vector<std::string> arguments)
    : driver_(driver),
      run_(driver.run),
      settings_(driver.run.test.settings),
      supervisor_(supervisor),
      displays_(displays),
      arguments_(std::move(arguments)) {}

void StateMachine::RunDeliveryState() {
  // A state that was posted before the driver began to close can still arrive, and must not open
  // another screen.
  if (driver_.closing) return;
  const Next next = RunState(run_.deliveryState);
  if (next) {
    if (*next) PostDeliveryState(driver_, **next);
    return;
  }
  ShowFailure(PassOn(next.error()).error);
  // The candidate must never be left before an empty screen.
  if (!driver_.closing && !driver_.dialogs.HasFatalError()) FatalError(Message::InternalError);
}

StateMachine::Next StateMachine::RunState(DeliveryState state) {
  switch (state) {
    case DELIVERY_START: return Start();
    case DELIVERY_INTRO: return IntroduceTest();
    case DELIVERY_NEXT_SECTION: return EnterSection();
    case DELIVERY_ITEMS:
      // Review states log nothing here, since Review has already logged its point before they are
      // entered from it.
      if (settings_.perSectionMode) TRY(LogRestartPoint(RestartPoint::Items, run_.currentItem));
      return DeliverItems(state);
    case DELIVERY_REVIEW_ITEMS:
    case DELIVERY_REVIEW_INCOMPLETE:
    case DELIVERY_REVIEW_MARKED: return DeliverItems(state);
    case DELIVERY_SUMMARY: return Summarize();
    case DELIVERY_REVIEW: return Review();
    case DELIVERY_PRINT: return Print();
    case DELIVERY_FINISH: return Finish();
    case DELIVERY_SECTION_INTRO:
    case DELIVERY_SECTION_INTRO_REVIEW: return IntroduceSection(state);
    case DELIVERY_END: return End();
    case DELIVERY_SEND_COMMENTS: TRY(SendCommentFile()); return DELIVERY_EXIT;
    case DELIVERY_EXIT: return Exit();
  }
  // Reached only by a value outside the listed states.
  return Fail(Message::InternalError);
}

StateMachine::Next StateMachine::Start() {
  // StartUpDriver calls this once the run is held, so a failure to start the server ends the
  // start-up like any other.
  const auto announce = [this]() -> Status {
    supervisor_.AnnounceDriver();
    return StartDdeServer(driver_);
  };
  const Result<StartUp> started = StartUpDriver(driver_, displays_, arguments_, announce);
  if (!started || *started == StartUp::Cancelled) {
    if (!run_.restarted) DeleteWorkFiles(run_);
    if (!started) return PassOn(started.error());
    return DELIVERY_EXIT;
  }
  if (driver_.closing) return kStop;
  TRY(LogTestStatus(run_, StartStatusText(run_)));
  TRY(StartClock(driver_));
  CreateClockWindow(driver_);

  // A reprint delivers nothing: it scores the logged answers and goes straight to the report or
  // the last screens.
  if (run_.options.reprint) {
    TRY(ScoreTest(run_, kFinalScoring));
    // With nothing to print, a reprint shows the end screens all the same.
    return PrintsReport(settings_) ? DELIVERY_PRINT : DELIVERY_SUMMARY;
  }
  if (!run_.restarted) return DELIVERY_INTRO;
  const TimeUpReason spent = SpentAtRestart();
  if (spent == TimeUpReason::Test || spent == TimeUpReason::Session) return EndSpentPart(spent);
  // Called even if a section's time is spent, because the answer tells whether the test's
  // introduction is still to come. If it is, IntroduceTest runs first and ends the spent section
  // afterwards; if not, the section is ended below.
  const Next resumed = run_.inCommentPeriod ? ResumeCommentPeriod() : Resume();
  // The test's introduction comes first, and its start command, which the next section may need.
  if (spent == TimeUpReason::Section && resumed && *resumed != DELIVERY_INTRO) {
    return EndSpentPart(spent);
  }
  return resumed;
}

// The time that ran out before the driver stopped, perhaps while its notice was shown. A section's
// limit ends no review of the whole test.
TimeUpReason StateMachine::SpentAtRestart() const {
  if (run_.restartPoint == RestartPoint::Finished) return TimeUpReason::None;
  const TimeUpReason reason = GetRemainingTime(run_, 0, SectionLimit::Check).reason;
  const bool wholeReview = run_.restartPoint == RestartPoint::Review && !settings_.perSectionMode;
  return reason == TimeUpReason::Section && wholeReview ? TimeUpReason::None : reason;
}

// Asked once the test's introduction is over. Without a restart the answer is false, as the
// screens then notice the end of the time themselves.
bool StateMachine::IsSectionSpent() const {
  return run_.restarted && SpentAtRestart() == TimeUpReason::Section;
}

// Goes where the time-up leads, as the screen that it ended would have, and says so once. No item
// of the spent part is shown again, so the answers stand as they were logged.
StateMachine::Next StateMachine::EndSpentPart(TimeUpReason reason) {
  ShowTimeUpNotice(driver_, reason);
  if (driver_.closing) return kStop;
  SetTimeUpNotice(driver_);
  // The stay that ran out is over, as it would be had the driver not stopped.
  run_.clock.stayResumes = false;
  // Nothing but the last screens follows a comment period, and a restarted driver must first lock
  // the answers and score again for them.
  if (run_.inCommentPeriod) {
    BeginCommentPeriod(run_.test);
    TRY(ScoreTest(run_, kFinalScoring));
    return DELIVERY_END;
  }
  if (reason == TimeUpReason::Section) return SkipToNextSection(FirstPassState());
  return DELIVERY_FINISH;
}

// Wherever the candidate was, the answers stay locked and the last screens need the scores.
StateMachine::Next StateMachine::ResumeCommentPeriod() {
  const bool atReview = run_.restartPoint == RestartPoint::Review ||
                        (settings_.perSectionMode && SectionHasIntroduction());
  if (atReview) ShowAlert(AlertIcon::Information, kNoHelp, Message::RestartedInCommentPeriod);
  BeginCommentPeriod(run_.test);
  TRY(ScoreTest(run_, kFinalScoring));
  if (!atReview) return Resume();
  return settings_.perSectionMode ? ChooseCommentSection() : DELIVERY_REVIEW;
}

StateMachine::Next StateMachine::Resume() {
  const RestartPoint point = run_.restartPoint;
  // A test that has been scored is not opened for answers again.
  if (settings_.perSectionMode && SectionHasIntroduction() && point != RestartPoint::Finished) {
    // IntroduceSection fails on a page past the end, so the logged page is brought into range:
    // with three pages, 5 becomes 2 and -1 becomes 0.
    const int lastPage = static_cast<int>(run_.CurrentSection()->intro.size()) - 1;
    run_.introPage = std::clamp(run_.introPage, 0, lastPage);
    const bool inReview =
        point == RestartPoint::Review || point == RestartPoint::SectionIntroFromReview;
    // The introduction is shown again first; returnState then sends the candidate on to the review
    // or to the first pass.
    driver_.returnState = inReview ? DELIVERY_REVIEW_ITEMS : DELIVERY_ITEMS;
    return inReview ? DELIVERY_SECTION_INTRO_REVIEW : DELIVERY_SECTION_INTRO;
  }
  if (point == RestartPoint::SectionIntro) return DELIVERY_SECTION_INTRO;
  // The way back leads through IntroduceTest, which knows only Items, Review and Finished and
  // would fail on this point.
  if (point == RestartPoint::SectionIntroFromReview) run_.restartPoint = RestartPoint::Review;
  return DELIVERY_INTRO;
}

StateMachine::Next StateMachine::IntroduceTest() {
  const IntroResult result = ShowIntroduction(driver_, settings_.introPages, 0);
  if (result == IntroResult::TimeOver) return DELIVERY_FINISH;
  if (driver_.closing) return kStop;
  if (result != IntroResult::GoOn) {
    TRY(SendCommentFile());  // while the comment store, a work file, is still there
    if (!run_.restarted) DeleteWorkFiles(run_);
    return DELIVERY_SEND_COMMENTS;
  }
  // Not run again in a comment period, when the timed part is over.
  if (!run_.inCommentPeriod && !settings_.startCommand.empty()) {
    TRY(RunCommand(driver_, settings_.startCommand, CommandContext::TestEvent));
  }
  switch (run_.restartPoint) {
    case RestartPoint::Items: return BeginItems();
    case RestartPoint::Review:
      // A section that was spent before the restart is ended only here, after the introduction and
      // the start command.
      return IsSectionSpent() ? EndSpentPart(TimeUpReason::Section) : DELIVERY_REVIEW;
    case RestartPoint::Finished: return DELIVERY_FINISH;
    default: return Fail(Internal::Assert);
  }
}

StateMachine::Next StateMachine::BeginItems() {
  if (!settings_.sectionDelivery && settings_.reviewMode) {
    run_.restartPoint = RestartPoint::Review;
    return DELIVERY_REVIEW_ITEMS;
  }
  supervisor_.PostToSupervisor(SupervisorMessage::TDMSG_TIMED_PART_STARTED);
  if (IsSectionSpent()) return EndSpentPart(TimeUpReason::Section);
  if (!settings_.sectionDelivery) return DELIVERY_ITEMS;
  // Marks that no items have been shown yet; StateAfterIntroduction then chooses the first pass.
  driver_.returnState = DELIVERY_INTRO;
  return DELIVERY_NEXT_SECTION;
}

StateMachine::Next StateMachine::EnterSection() {
  // An item above 0 means that something lies behind the candidate, so the results so far are
  // written before the next section. At item 0 there is nothing to score yet.
  if (settings_.perSectionMode && run_.currentItem > 0) {
    const gui::WaitCursor hourglass;
    TRY(ScoreTest(run_, {}));
    TRY(WriteResultsFile(run_, ResultsRecord::Intermediate));
  }
  // LeaveLastItem has only assigned currentItem; the move itself is made here, after the scoring.
  run_.MoveTo(run_.currentItem);
  // The notice belonged to the section just left and must not count for the new one.
  ClearTimeUpNotice(driver_);
  if (SectionHasIntroduction()) {
    run_.introPage = 0;
    return run_.restartPoint == RestartPoint::Review ? DELIVERY_SECTION_INTRO_REVIEW
                                                     : DELIVERY_SECTION_INTRO;
  }
  if (settings_.reviewMode) run_.restartPoint = RestartPoint::Review;
  return FirstPassState();
}

StateMachine::Next StateMachine::IntroduceSection(DeliveryState state) {
  const SectionEntry* section = run_.CurrentSection();
  if (!section || run_.introPage >= std::ssize(section->intro)) return Fail(Message::InternalError);
  // Logged before the pages are shown, so that a restart comes back to this introduction and, in
  // the second case, still knows that it belongs to the review.
  if (settings_.perSectionMode) {
    TRY(LogRestartPoint(RestartPoint::SectionIntro, run_.currentItem));
  } else if (settings_.sectionDelivery && run_.restartPoint == RestartPoint::Review) {
    TRY(LogRestartPoint(RestartPoint::SectionIntroFromReview, run_.currentItem));
  }

  const IntroResult result = ShowIntroduction(driver_, section->intro, run_.introPage);
  // Checked before the call below, which may log a Review point: a candidate who leaves keeps the
  // restart point logged above.
  if (result == IntroResult::Leave) return DELIVERY_SEND_COMMENTS;
  const DeliveryState after = TRY(StateAfterIntroduction(state));
  switch (result) {
    case IntroResult::GoOn: return after;
    case IntroResult::PreviousItem: {
      // Going back from the introduction leads to the item before the current one on the path. The
      // screen should offer this only where such an item exists, so finding none is an error.
      const int previous = TRY(FindNextItem(run_, Direction::Back, state));
      if (previous == kNoItem) return Fail(Message::InternalError);
      run_.MoveTo(previous);
      return after;
    }
    case IntroResult::TimeOver: return DELIVERY_FINISH;
    case IntroResult::SectionTimeOver: return SkipToNextSection(DELIVERY_ITEMS);
    default: return Fail(Message::InternalError);
  }
}

Result<DeliveryState> StateMachine::StateAfterIntroduction(DeliveryState state) {
  const bool fromReview = state == DELIVERY_SECTION_INTRO_REVIEW;
  if (fromReview || settings_.reviewMode) TRY(LogRestartPoint(RestartPoint::Review));
  if (!fromReview && settings_.reviewMode) return DELIVERY_REVIEW_ITEMS;
  // Relies on the order of DeliveryState: a value up to DELIVERY_INTRO means that no item state
  // was left. After BeginItems has set DELIVERY_INTRO the first pass is taken, while
  // DELIVERY_REVIEW_MARKED, set by DeliverItems, is returned to.
  return driver_.returnState <= DELIVERY_INTRO ? FirstPassState() : driver_.returnState;
}

StateMachine::Next StateMachine::DeliverItems(DeliveryState state) {
  // Set before the dialog runs, so that a section's introduction reached from it leads back to the
  // same kind of pass.
  driver_.returnState = state;
  switch (RunItemDialog(driver_, state)) {
    case ItemDialogResult::PastLastItem: return LeaveLastItem(state);
    case ItemDialogResult::BeforeFirstItem:
      if (!SectionHasIntroduction()) return Fail(Message::InternalError);
      // Paging back from the first item opens the introduction at its end: with three pages, at
      // page 2.
      run_.introPage = static_cast<int>(run_.CurrentSection()->intro.size()) - 1;
      return DELIVERY_SECTION_INTRO;
    case ItemDialogResult::Stop: return kStop;
    case ItemDialogResult::ItemReview: return DELIVERY_REVIEW;
    case ItemDialogResult::TimeOver: return DELIVERY_FINISH;
    case ItemDialogResult::SectionTimeOver: return SkipToNextSection(FirstPassState());
  }
  return Fail(Message::InternalError);
}

StateMachine::Next StateMachine::LeaveLastItem(DeliveryState state) {
  const SectionEntry* section = run_.CurrentSection();
  // When sections are delivered one by one, a section's own review comes before the next section.
  // Only a section without it goes on directly.
  if (settings_.perSectionMode && section && section->flags.Has(SectionFlag::AllowReview)) {
    return DELIVERY_REVIEW;
  }
  if (settings_.perSectionMode || settings_.sectionDelivery) {
    const int next = TRY(FindNextItem(run_, Direction::Forward, state));
    if (next != kNoItem) {
      // EnterSection completes the move, so only the index is set here.
      run_.currentItem = next;
      return DELIVERY_NEXT_SECTION;
    }
  }
  // Reached when no section follows, or when the test has none to enter. The review of the whole
  // test is then offered, but not if the sections had their own.
  return settings_.allowReview && !settings_.perSectionMode ? DELIVERY_REVIEW : DELIVERY_FINISH;
}

StateMachine::Next StateMachine::SkipToNextSection(DeliveryState resumeIn) {
  // The next section's introduction goes on in this state and not in the one that the time-up cut
  // short.
  driver_.returnState = run_.deliveryState = resumeIn;
  if (!run_.CurrentItem()) return Fail(Message::InternalError);
  const int expired = run_.CurrentItem()->section;
  // Follows the path until the section changes. With sections 4, 4, 5 and the first item current,
  // it moves to the second, then to the third, and stops there. If the path ends first, the test
  // is over.
  while (run_.CurrentItem()->section == expired) {
    const int next = TRY(FindNextItem(run_, Direction::Forward, DELIVERY_ITEMS));
    if (next == kNoItem) return DELIVERY_FINISH;
    run_.MoveTo(next);
  }
  return DELIVERY_NEXT_SECTION;
}

StateMachine::Next StateMachine::Review() {
  // Skipped when the point is already Review, so coming back to the list logs nothing new.
  if (run_.restartPoint != RestartPoint::Review) {
    TRY(LogRestartPoint(RestartPoint::Review, run_.currentItem));
  }
  const Next next = run_.inCommentPeriod && settings_.perSectionMode
                        ? ReviewSectionsForComments()
                        : Next(TRY(RunItemReview(driver_)));
  // The state that was left for the review no longer counts: an introduction shown after it leads
  // to the first pass.
  driver_.returnState = FirstPassState();
  return next;
}

// Goes round through posted states: the review of one section, the chooser, then DELIVERY_REVIEW
// for the section chosen. Opening items leaves the round for a while; no choice or the end of the
// time leaves it for good.
StateMachine::Next StateMachine::ReviewSectionsForComments() {
  const DeliveryState next = TRY(RunItemReview(driver_));
  if (ReviewsItems(next)) return next;
  if (driver_.closing) return kStop;
  return IsTimeUp(run_) ? DELIVERY_END : ChooseCommentSection();
}

StateMachine::Next StateMachine::ChooseCommentSection() {
  const int section = TRY(RunSectionChooser(driver_));
  // The time can run out while the chooser is open, so a choice made too late is dropped.
  if (section == kNoSectionChosen || IsTimeUp(run_)) return DELIVERY_END;
  const int first = FindFirstItemOfSection(run_.test, section);
  if (first == kNoItem) return Fail(Message::InternalError);
  run_.MoveTo(first);
  return DELIVERY_REVIEW;
}

StateMachine::Next StateMachine::Finish() {
  // The comment period also ends its way through here, and must not run the command, score or
  // report the grade a second time.
  if (run_.inCommentPeriod) return DELIVERY_END;
  if (!settings_.finishCommand.empty()) {
    TRY(RunCommand(driver_, settings_.finishCommand, CommandContext::TestEvent));
    if (driver_.closing) return kStop;
  }
  CloseAllApplications(driver_);
  driver_.clockWindow.Destroy();
  TRY(StoreResults());
  // Follows StoreResults, which works out the final scores.
  supervisor_.ReportGrade();
  return settings_.commentPeriod > 0 ? OpenCommentPeriod() : DELIVERY_END;
}

Status StateMachine::StoreResults() {
  const gui::WaitCursor hourglass;
  const gui::OwnedWindow status = TRY(CreateStatusWindow(driver_, kScoringProgress));
  // Logged before the scoring: a driver that stops in the middle of it comes back at Finished, and
  // the answers are not opened again.
  TRY(LogRestartPoint(RestartPoint::Finished));
  TRY(ScoreTest(run_, kFinalScoring));
  if (settings_.recordResults) TRY(WriteResultsFile(run_, ResultsRecord::Final));
  return {};
}

StateMachine::Next StateMachine::OpenCommentPeriod() {
  TRY(AnnounceCommentPeriod(run_));
  if (driver_.closing) return kStop;
  // The comment period takes the place of the test's limit, so the same clock and checks serve
  // both. The limit must be in place before the clock is reset below.
  settings_.timeLimit = settings_.commentPeriod;
  run_.inCommentPeriod = true;
  BeginCommentPeriod(run_.test);
  ResetRunClock(run_);
  // That the timed part's time is up says nothing of the comment period's.
  ClearTimeUpNotice(driver_);
  // Written after all the changes above, so that the record is made with the comment period in
  // force.
  TRY(LogItems(run_, kNoItem, kNoItem));
  return settings_.perSectionMode ? ChooseCommentSection() : DELIVERY_REVIEW;
}

StateMachine::Next StateMachine::End() {
  // Review in the comment period has moved the point back to Review. Without this a restart would
  // open the review again.
  if (run_.restartPoint != RestartPoint::Finished) TRY(LogRestartPoint(RestartPoint::Finished));
  return PrintsReport(settings_) ? DELIVERY_PRINT : DELIVERY_SUMMARY;
}

StateMachine::Next StateMachine::Print() {
  if (driver_.options.printReport) {
    const gui::WaitCursor hourglass;
    TRY(PrintScoreReport(run_, driver_.displays(), driver_.mainWindow));
  }
  return DELIVERY_SUMMARY;
}

StateMachine::Next StateMachine::Summarize() {
  TRY(ShowEndOfTestScreens(driver_));
  // The log stays, so that a restart brings the comments in.
  if (driver_.dialogs.HasFatalError()) return kStop;
  // The comments go out before the test is logged as complete, and the work files are deleted
  // last, because the comment store is one of them.
  TRY(SendCommentFile());
  TRY(LogTestComplete(run_));
  if (!driver_.options.keepWorkFiles) DeleteWorkFiles(run_);
  return DELIVERY_EXIT;
}

StateMachine::Next StateMachine::Exit() {
  // Set before the close message is posted, so that any state still waiting is ignored by
  // RunDeliveryState.
  driver_.closing = true;
  driver_.mainWindow.Post(gui::WM_CLOSE);
  return kStop;
}

Status StateMachine::SendCommentFile() {
  // Nothing to send counts as success. In a comment period allowComments is on, as
  // BeginCommentPeriod sets it.
  if (!settings_.recordResults || !settings_.allowComments) return {};
  return WriteCommentFile(driver_);
}

Status StateMachine::LogRestartPoint(RestartPoint point, int item) {
  // Set first, because LogItems gets the point only through the run.
  run_.restartPoint = point;
  return LogItems(run_, item, kNoItem);
}

DeliveryState StateMachine::FirstPassState() const {
  return settings_.reviewMode ? DELIVERY_REVIEW_ITEMS : DELIVERY_ITEMS;
}

bool StateMachine::SectionHasIntroduction() {
  // No current section counts as no introduction, so callers may use CurrentSection without a
  // check once this is true.
  return run_.CurrentSection() && !run_.CurrentSection()->intro.empty();
}

}  // namespace krv
