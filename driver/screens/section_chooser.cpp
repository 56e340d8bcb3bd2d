/*
 * Runs a modal dialog that lists the sections with a title and keeps the time while it is open.
 * Messages go through one handler, and a failed status from any of them ends the dialog with
 * kDialogFailed. The dialog ends on a choice with time left, on the candidate's wish to stop, or
 * when a tick finds the time used up. Only the first of these yields a section.
 */
#include "driver/screens/section_chooser.h"

#include "driver/shell/driver.h"
#include "driver/time/clock.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_text.h"
#include "engine/dialogs/fit_text.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "platform/gui/controls.h"
#include "resources/driver/time_resources.h"

namespace krv {
namespace {

using namespace chooser_dialog;

class SectionChooser {
 public:
  explicit SectionChooser(Driver& driver) : driver_(driver), run_(driver.run) {}

  gui::Reply CHOOSESECTIONDLG(gui::Msg& message) {
    Status status;
    switch (message.id) {
      case gui::WM_INITDIALOG: Initialize(message.window); break;
      case gui::WM_TIMER: status = Tick(); break;
      case gui::WM_COMMAND: status = OnCommand(message.As<gui::Command>()); break;
      // Undoes the AddTickWindow of Initialize, whichever way the dialog ended.
      case gui::WM_DESTROY: RemoveTickWindow(driver_, dialog_); break;
      default: return gui::Reply::Default;
    }
    if (!status) gui::EndDialog(dialog_, kDialogFailed);
    return gui::Reply::Handled;
  }

  int chosen() const { return chosen_; }

 private:
  gui::ListBox List() const { return gui::ListBox(dialog_.Item(kSections)); }
  // Choose and End both book the running interval before asking this, so that the time spent in
  // the dialog has been accounted for.
  bool HasTimeLeft() const { return !GetRemainingTime(run_, 0, SectionLimit::Check).IsUp(); }

  void Initialize(gui::Window dialog) {
    dialog_ = dialog;
    FillList();
    CenterWindow(dialog_);
    // The interval must be running before ShowTime, which displays its seconds.
    StartInterval(run_);
    AddTickWindow(driver_, dialog_);
    ShowTime();
  }

  void FillList() const {
    const gui::ListBox list = List();
    const gui::Surface surface = list.GetSurface();
    // Leaves room for a scroll bar, so titles are still whole if the list needs one.
    const int width = list.ClientRect().width() - gui::metric::kScrollBar;
    const std::string ellipsis = sys::LoadString(Message::Ellipsis);
    for (int index = 0; index < run_.test.sectionCount(); ++index) {
      const SectionEntry& section = run_.test.sections[index];
      if (section.title.empty() || section.kind == SectionKind::Empty) continue;
      // Skipped sections make rows and indexes differ, so the row carries the index. If section 1
      // has no title, row 1 stands for section 2.
      list.Add(FitTextToWidth(surface, section.title, width, ellipsis), index);
    }
    list.Select(0);
  }

  void ShowTime() const {
    PaintTimeText(driver_, dialog_.Item(kTimeText), ClockTextFormat(driver_),
                  IntervalSeconds(run_));
  }

  // The ticks go on while the candidate reads that the time is over.
  Status Tick() {
    ShowTime();
    if (timedOut_ || TRY(CheckTimedAlerts(driver_, IntervalSeconds(run_)))) return {};
    // Set before the calls below, because a tick that arrives during them comes back into this
    // method and must then do no more than refresh the time.
    timedOut_ = true;
    TRY(StopTiming());  // before the windows over it close, which may take past the second
    EndTimeBoundDialogs(driver_);
    CheckTimeLeft(driver_);
    gui::EndDialog(dialog_, kEnd);
    return {};
  }

  // The interval is booked while it still runs, then stopped, and the log entry is written last.
  Status StopTiming() const {
    BookInterval(run_, TimeAccount::TestOnly);
    StopInterval(run_);
    return LogItems(run_, kNoItem, kNoItem);
  }

  Status OnCommand(const gui::Command& command) {
    const bool doubleClicked = command.notification == gui::Notification::DoubleClicked;
    if (command.id == kOk || (command.id == kSections && doubleClicked)) return Choose();
    if (command.id == kEnd) End();
    if (command.id == kHelpButton) driver_.dialogs.CallHelp(help::kSectionChooser);
    return {};
  }

  Status Choose() {
    const int row = List().Selection();
    if (row == gui::ListBox::kNoRow) return {};
    // Stored even if the time then proves to be up. That does no harm, as the value is read only
    // after an ending with kOk.
    chosen_ = static_cast<int>(List().RowData(row));
    TRY(StopTiming());
    if (HasTimeLeft()) {
      gui::EndDialog(dialog_, kOk);
    } else {
      ShowAlert(AlertIcon::Information, help::kTimeUp, Message::NoTimeInSession);
    }
    return {};
  }

  // A new interval starts before the question, so the clock goes on while it is open and after a
  // refusal. With no time left the question is skipped and the dialog ends at once.
  void End() const {
    BookInterval(run_, TimeAccount::TestOnly);
    StartInterval(run_);
    if (HasTimeLeft() && ShowAlert({AlertIcon::Information, AlertButtons::OkCancel}, kNoHelp,
                                   Message::ConfirmEndCommentPeriod) != AlertAnswer::Ok) {
      return;
    }
    StopInterval(run_);
    gui::EndDialog(dialog_, kEnd);
  }

  Driver& driver_;
  Run& run_;
  gui::Window dialog_;
  int chosen_ = kNoSectionChosen;
  bool timedOut_ = false;
};

}  // namespace

Result<int> RunSectionChooser(Driver& driver) {
  SectionChooser chooser(driver);
  const int ending =
      TRY(driver.dialogs.RunModalDialog(kName, driver.mainWindow, [&](gui::Msg& message) {
        return chooser.CHOOSESECTIONDLG(message);
      }));
  // The ending decides, not chosen(), which may still hold a section that was refused for lack of
  // time.
  return ending == kOk ? chooser.chosen() : kNoSectionChosen;
}

}  // namespace krv
