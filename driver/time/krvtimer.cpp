#include "driver/time/krvtimer.h"

#include <algorithm>

#include "driver/shell/driver.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

// The last overtime alert stays no longer, so that leaving it open gains no time.
constexpr int kLastAlertSeconds = 15;

// The alerts of the test or of the current section, and the time that they are measured against.
struct AlertList {
  std::span<TimedAlert> all() const { return alerts ? *alerts : std::span<TimedAlert>(); }
  bool empty() const { return all().empty(); }

  TimedAlert* FirstDue() const {
    const auto due = std::ranges::find_if(
        all(), [&](const TimedAlert& alert) { return alert.nextTrigger >= remaining; });
    return due == all().end() ? nullptr : &*due;
  }
  bool HasOverdue() const {
    return std::ranges::any_of(
        all(), [&](const TimedAlert& alert) { return alert.nextTrigger > remaining; });
  }
  bool HasOvertime() const {
    return std::ranges::any_of(all(), [](const TimedAlert& alert) { return alert.time < 0; });
  }

  std::vector<TimedAlert>* alerts;  // null when there is no current section
  int32_t remaining;
};

struct AlertLists {
  const AlertList& Of(bool ofSection) const { return ofSection ? section : test; }

  AlertList section;
  AlertList test;
  bool ofOneSection;  // the screen is of the current section alone: not the whole test's review
};

// The screen's time is used up, and no overtime alert is left to end the screen: it ends now, as
// after the last one. The section's time is that of a screen of the section; the test's counts
// once it is up too.
bool IsOverForGood(const AlertLists& lists) {
  if (!lists.ofOneSection) {
    return lists.test.remaining <= 0 && !lists.test.HasOvertime() && !lists.section.HasOvertime();
  }
  if (lists.section.remaining > 0 || lists.section.HasOvertime()) return false;
  return lists.test.remaining > 0 || !lists.test.HasOvertime();
}

AlertLists CurrentAlerts(Run& run, int32_t extraSeconds) {
  SectionEntry* section = run.CurrentSection();
  const bool wholeReview =
      run.deliveryState == DeliveryState::DELIVERY_REVIEW && !run.test.settings.perSectionMode;
  return {{section ? &section->alerts : nullptr,
           GetRemainingTime(run, extraSeconds, SectionLimit::Check).seconds},
          {&run.test.settings.alerts,
           GetRemainingTime(run, extraSeconds, SectionLimit::Ignore).seconds},
          !wholeReview};
}

// Counts one showing, and takes the alert out of its list when that is its last.
TimedAlert UseAlert(std::vector<TimedAlert>& alerts, TimedAlert& alert) {
  if (alert.nextTrigger >= 0) {
    alert.repeat = 0;
  } else {
    --alert.repeat;
    alert.nextTrigger += alert.time;
  }
  const TimedAlert used = alert;
  if (used.repeat <= 0) alerts.erase(alerts.begin() + (&alert - alerts.data()));
  return used;
}

Result<bool> ShowDueAlert(Driver& driver, const AlertLists& lists) {
  const bool ofSection = lists.section.FirstDue() != nullptr;
  const AlertList& list = lists.Of(ofSection);
  TimedAlert* due = list.FirstDue();
  if (!due) return !IsOverForGood(lists);

  const TimedAlert alert = UseAlert(*list.alerts, *due);
  const bool bothUp = lists.section.remaining <= 0 && lists.test.remaining <= 0;
  const bool noneFollows = bothUp ? lists.section.empty() && lists.test.empty() : list.empty();

  driver.time.shownAlert = ShownAlert{alert.time < 0, ofSection, list.remaining};
  const AlertAnswer answer = ShowAlert({AlertIcon::Exclamation, kNoHelp, alert.text});
  driver.time.shownAlert.reset();
  if (answer == AlertAnswer::Failed) return Fail(Internal::PassedOn);
  // The time may have run out while it was open: the screen then ends on this tick.
  return !(alert.nextTrigger < 0 && noneFollows) &&
         !IsOverForGood(CurrentAlerts(driver.run, IntervalSeconds(driver.run)));
}

Status CloseStaleAlert(Driver& driver, const AlertLists& lists) {
  const gui::Window window = driver.dialogs.OpenAlertWindow();
  if (!window) return Fail(Internal::Assert);

  const ShownAlert& shown = *driver.time.shownAlert;
  // A warning must not hold up a screen whose time is over.
  const bool holdsUpTheEnd = !shown.overtime && IsOverForGood(lists);
  if (!lists.section.HasOverdue() && !lists.test.HasOverdue() && !holdsUpTheEnd) {
    const AlertList& list = lists.Of(shown.ofSection);
    const bool isLast = shown.overtime && list.empty() && list.remaining <= 0;
    if (!isLast || shown.remainingAtShowing - list.remaining <= kLastAlertSeconds) return {};
    SetTimeUpNotice(driver);
  }
  window.Send(gui::WM_COMMAND, gui::Command{.id = gui::kIdOk});
  return {};
}

}  // namespace

bool CheckTimeLeft(Driver& driver) {
  if (driver.run.clock.timeUpNoticeShown) return false;
  const RemainingTime remaining = GetRemainingTime(driver.run, 0, SectionLimit::Check);
  if (!remaining.IsUp()) return true;
  ShowTimeUpNotice(driver, remaining.reason);
  return false;
}

void ShowTimeUpNotice(Driver& driver, TimeUpReason reason) {
  if (reason == TimeUpReason::None) return;
  const sys::ScopeExit closed(
      [&, outer = driver.time.timeUpNoticeOpen] { driver.time.timeUpNoticeOpen = outer; });
  driver.time.timeUpNoticeOpen = true;
  ShowAlert(AlertIcon::Exclamation, help::kTimeUp,
            reason == TimeUpReason::Section ? Message::NoTimeInSection : Message::NoTimeInSession);
}

TimeUpReason TimeOutReason(const Run& run) {
  return GetRemainingTime(run, IntervalSeconds(run), SectionLimit::Check).reason;
}

void SayWhyTimedOut(Driver& driver, TimeUpReason reason) {
  const bool timeIsBack = !GetRemainingTime(driver.run, 0, SectionLimit::Check).IsUp();
  if (timeIsBack && !driver.run.clock.timeUpNoticeShown && !driver.closing) {
    ShowTimeUpNotice(driver, reason);
  }
}

void SetTimeUpNotice(Driver& driver) {
  driver.run.clock.timeUpNoticeShown = true;
}

void ClearTimeUpNotice(Driver& driver) {
  driver.run.clock.timeUpNoticeShown = false;
}

Result<bool> CheckTimedAlerts(Driver& driver, int32_t extraSeconds) {
  // It has no alerts, and ends when its minutes are used up.
  if (driver.run.inCommentPeriod) {
    const bool timeLeft = !GetRemainingTime(driver.run, extraSeconds, SectionLimit::Check).IsUp();
    TRY(AddElapsedTime(driver.run));
    return timeLeft;
  }
  const AlertLists lists = CurrentAlerts(driver.run, extraSeconds);
  // Also while an alert is open, so that a crash then costs the candidate no more time.
  TRY(AddElapsedTime(driver.run));
  if (!driver.time.shownAlert) return ShowDueAlert(driver, lists);
  TRY(CloseStaleAlert(driver, lists));
  return true;
}

void DropPastAlerts(Driver& driver) {
  const AlertLists lists = CurrentAlerts(driver.run, 0);
  for (const AlertList& list : {lists.test, lists.section}) {
    if (!list.alerts) continue;
    std::erase_if(*list.alerts, [&](const TimedAlert& alert) {
      return alert.time > list.remaining && alert.time * alert.repeat > list.remaining;
    });
  }
}

TimeBound::TimeBound(Driver& driver, std::function<void()> end)
    : driver_(driver), index_(driver.time.timeBoundDialogs.size()) {
  driver.time.timeBoundDialogs.push_back(std::move(end));
}

TimeBound::~TimeBound() {
  driver_.time.timeBoundDialogs.resize(index_);
}

void EndTimeBoundDialogs(Driver& driver) {
  std::vector<std::function<void()>>& bound = driver.time.timeBoundDialogs;
  for (auto dialog = bound.rbegin(); dialog != bound.rend(); ++dialog) {
    if (*dialog) std::exchange(*dialog, nullptr)();
  }
  const gui::Window question = driver.dialogs.OpenAlertWindow();
  if (question && !driver.time.timeUpNoticeOpen) {
    question.Send(gui::WM_COMMAND, gui::Command{.id = gui::kIdCancel});
  }
  driver.dialogs.CallHelp(HelpCommand::Quit);
}

}  // namespace krv
