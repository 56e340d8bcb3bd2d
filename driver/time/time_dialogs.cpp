/*
 * Shows the current time, the time remaining and the limits in one of three modal dialogs.
 * ShowTimeDialog picks one from the run's state and passes every message to its procedure. Each
 * procedure first calls HandleTimeMessage, which joins the tick list, refreshes the shared fields
 * and handles the buttons, and then fills what is its own. A TimeBound closes the dialog if the
 * screen's time runs out under it.
 */
#include "driver/time/time_dialogs.h"

#include "driver/shell/driver.h"
#include "driver/time/clock.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_text.h"
#include "engine/dialogs/fit_text.h"
#include "engine/run/run_clock.h"
#include "platform/gui/controls.h"
#include "resources/driver/time_resources.h"

namespace krv {
namespace {

using namespace time_dialog;

// The time column of the section list has room for this one.
constexpr int kWidestDuration = 360000;

// Hours are shown even when there are none: with a colon as separator, 90 seconds give 0:01:30.
std::string Duration(const Driver& driver, int64_t seconds) {
  return FormatDuration(driver.time.format, seconds, Hours::Always);
}

std::string Limit(const Driver& driver, int minutes) {
  // Widened before the multiplication, so that a large limit cannot overflow an int.
  return Duration(driver, int64_t{minutes} * kSecondsPerMinute);
}

std::string LimitOrNone(const Driver& driver, int minutes) {
  // Zero minutes stand for no limit, not for a time that is used up.
  return minutes != 0 ? Limit(driver, minutes) : sys::LoadString(Message::NoLimit);
}

std::string Remaining(const Driver& driver, SectionLimit limit) {
  if (!HasTimeLimit(driver.run)) return sys::LoadString(Message::NoLimit);
  // The seconds of the running interval are not booked yet and have to be counted in, or the
  // figure would stand still between bookings.
  return Duration(driver, GetRemainingTime(driver.run, IntervalSeconds(driver.run), limit).seconds);
}

// Each dialog has only some of these.
void ShowTimes(const Driver& driver, gui::Window dialog) {
  dialog.Item(kCurrentTime).SetText(FormatCurrentTime(driver.time.format));
  dialog.Item(kSessionRemaining).SetText(Remaining(driver, SectionLimit::Ignore));
  dialog.Item(kSectionRemaining).SetText(Remaining(driver, SectionLimit::Check));
}

// What the three dialogs have in common. True when the times have been brought up to date.
bool HandleTimeMessage(Driver& driver, const gui::Msg& message, HelpContext helpContext) {
  const gui::Window dialog = message.window;
  switch (message.id) {
    case gui::WM_INITDIALOG:
      CenterWindow(dialog);
      // Paired with the removal at WM_DESTROY; without that, ticks would go on to a window that is
      // gone.
      AddTickWindow(driver, dialog);
      // Fills the fields at once, instead of leaving them empty until the first tick.
      [[fallthrough]];
    case gui::WM_TIMER: ShowTimes(driver, dialog); return true;
    case gui::WM_COMMAND: {
      const int id = message.As<gui::Command>().id;
      // OK and Cancel end the dialog alike, with a result that nobody reads. The OK that TimeBound
      // sends takes this way too.
      if (id == gui::kIdOk || id == gui::kIdCancel) gui::EndDialog(dialog, 0);
      if (id == kHelpButton) driver.dialogs.CallHelp(helpContext);
      return false;
    }
    case gui::WM_DESTROY: RemoveTickWindow(driver, dialog); return false;
    default: return false;
  }
}

void DrawSectionTimeRow(const Driver& driver, const gui::DrawItemEvent& row) {
  gui::Surface& surface = *row.surface;
  surface.Fill(row.rect, gui::system_color::kWindow);
  const auto index = static_cast<int>(row.rowData);
  // An empty list asks for row -1. That row, and one whose data is no section, gets only its
  // background.
  if (row.row < 0 || !driver.run.test.IsSection(index)) return;
  const SectionEntry& section = driver.run.test.sections[index];

  const std::string mark = sys::LoadString(Message::SectionCompleteMark);
  const int markWidth = surface.TextWidth(mark);
  // Measured from 360000 seconds, 100:00:00, and not from the row's own limit, so that the times
  // line up in all rows.
  const int timeLeft = row.rect.right - surface.TextWidth(Duration(driver, kWidestDuration));
  // The mark has a column twice its width and sits in the middle: a mark 8 wide starts at 4 and
  // the title at 16.
  const int titleLeft = row.rect.left + 2 * markWidth;
  // Two average characters stay free between title and time; a longer title is shortened to fit.
  const int titleWidth = timeLeft - 2 * surface.Metrics().averageWidth - titleLeft;

  const auto saved = surface.Save();
  surface.textColor = gui::system_color::kWindowText;
  surface.opaqueBackground = false;
  const int top = row.rect.top;
  surface.TextOut({timeLeft, top}, LimitOrNone(driver, section.timeLimit));
  surface.TextOut({titleLeft, top}, FitTextToWidth(surface, section.title, titleWidth,
                                                   sys::LoadString(Message::Ellipsis)));
  if (section.endTime != 0) surface.TextOut({row.rect.left + markWidth / 2, top}, mark);
}

void CURRENTTIMEDLG(Driver& driver, const gui::Msg& message) {
  // Goes on at WM_INITDIALOG and at each tick, so the limit is written anew every second.
  if (!HandleTimeMessage(driver, message, help::kTimeLimits)) return;
  const TestSettings& settings = driver.run.test.settings;
  // The test's own limit goes before that of the session; if both are zero, the field says that
  // there is none.
  const int minutes = settings.timeLimit != 0 ? settings.timeLimit : settings.sessionTimeLimit;
  message.window.Item(kLimit).SetText(LimitOrNone(driver, minutes));
}

void TIMELIMITSDLG(Driver& driver, const gui::Msg& message) {
  if (!HandleTimeMessage(driver, message, help::kTimeLimits)) return;
  message.window.Item(kLimit).SetText(Limit(driver, driver.run.test.settings.sessionTimeLimit));
}

void TIMEREMAININGDLG(Driver& driver, const gui::Msg& message) {
  // The result does not matter here, because the work below depends on the message itself.
  HandleTimeMessage(driver, message, help::kSectionTimes);
  if (message.id == gui::WM_DRAWITEM) DrawSectionTimeRow(driver, message.As<gui::DrawItemEvent>());
  if (message.id != gui::WM_INITDIALOG) return;
  const gui::ListBox list(message.window.Item(kSections));
  const TestData& test = driver.run.test;
  for (int index = 0; index < test.sectionCount(); ++index) {
    // The index travels as row data, by which DrawSectionTimeRow finds the section again.
    list.Add(test.sections[index].title, index);
  }
}

struct TimeDialog {
  std::string_view name;
  void (*procedure)(Driver&, const gui::Msg&);
};

TimeDialog ChooseTimeDialog(const Run& run) {
  // The comment period gets the plain dialog whatever the test's settings; otherwise routes go
  // before timed sections.
  if (!run.inCommentPeriod) {
    if (run.test.settings.routes) return {kTimeLimitsName, TIMELIMITSDLG};
    if (run.test.sectionsTimed) return {kTimeRemainingName, TIMEREMAININGDLG};
  }
  return {kCurrentTimeName, CURRENTTIMEDLG};
}

}  // namespace

Status ShowTimeDialog(Driver& driver, gui::Window owner) {
  const TimeDialog dialog = ChooseTimeDialog(driver.run);
  gui::Window window;
  // Registered before the dialog runs and dropped on return. Until WM_INITDIALOG has supplied the
  // window, ending it does nothing.
  const TimeBound bound(driver, [&] {
    if (window) window.Send(gui::WM_COMMAND, gui::Command{.id = gui::kIdOk});
  });
  TRY(driver.dialogs.RunModalDialog(dialog.name, owner, [&](gui::Msg& message) {
    if (message.id == gui::WM_INITDIALOG) window = message.window;
    dialog.procedure(driver, message);
    return gui::Reply::Default;
  }));
  return {};
}

}  // namespace krv
