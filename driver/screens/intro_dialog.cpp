/*
 * Runs the introduction's modal dialog and leaves the page itself to the derived class through
 * Initialize, Paint, OnStart and OnPrevious. Procedure collects a Status from whichever of them a
 * message calls for, and a failure is shown once, at its end, before the dialog is closed. Button
 * clicks pass through OnCommand, which checks the clock before it acts on them. The dialog's
 * result is an IntroResult, cast to int in End and back again in Show.
 */
#include "driver/screens/intro_dialog.h"

#include "driver/screens/comment.h"
#include "driver/screens/krvexhib.h"
#include "driver/shell/driver.h"
#include "driver/shell/version.h"
#include "driver/time/krvtimer.h"
#include "engine/run/run_clock.h"
#include "resources/driver/intro_resources.h"

namespace krv {
namespace {

using namespace intro_dialog;

// OK and Cancel both end the box with kIdOk, so the caller can tell only a box that ran from one
// that failed.
gui::Reply ABOUTDIALOG(gui::Msg& message) {
  const gui::Window dialog = message.window;
  if (message.id == gui::WM_INITDIALOG) {
    CenterWindow(dialog);
    dialog.Item(about_dialog::kDriverVersion).SetText(kDriverVersion);
    dialog.Item(about_dialog::kLanguage).SetText(sys::LoadString(Message::Language));
    dialog.Item(about_dialog::kResourceVersion).SetText(sys::LoadString(Message::ResourceVersion));
    dialog.Item(about_dialog::kPcodeVersion).SetText(sys::Format("%d", kNewestPcodeVersion));
  } else if (message.id == gui::WM_COMMAND) {
    const int id = message.As<gui::Command>().id;
    if (id == gui::kIdOk || id == gui::kIdCancel) gui::EndDialog(dialog, gui::kIdOk);
  }
  return gui::Reply::Default;
}

}  // namespace

IntroResult IntroDialog::Show() {
  const Result<int> result = driver_.dialogs.RunModalDialog(
      kName, driver_.mainWindow, [this](gui::Msg& message) { return Procedure(message); });
  // A dialog that could not be run counts as the candidate leaving.
  return result ? static_cast<IntroResult>(*result) : IntroResult::Leave;
}

gui::Reply IntroDialog::Procedure(gui::Msg& message) {
  Status status;
  switch (message.id) {
    case gui::WM_INITDIALOG:
      dialog_ = message.window;
      // The buttons are measured before Initialize, which may then change which of them are shown.
      SetIntroButtons();
      status = Initialize();
      break;
    case gui::WM_PAINT: status = Paint(message.As<gui::PaintEvent>()); break;
    case gui::WM_COMMAND: status = OnCommand(message.As<gui::Command>().id); break;
    case gui::WM_DESTROY: CloseAllExhibits(driver_); break;
    default: return gui::Reply::Default;
  }
  // Messages that set no status, such as WM_DESTROY, arrive here with the initial success and are
  // simply reported as handled.
  if (!status) {
    ShowFailure(status.error());
    gui::EndDialog(dialog_, kDialogFailed);
  }
  return gui::Reply::Handled;
}

void IntroDialog::SetIntroButtons() {
  buttons_ =
      ButtonRow::MeasureButtonRow(dialog_, {kStart, kPrevious, kExit, kComment, kHelpButton});
  buttons_.Show(kPrevious, false);
  buttons_.Show(kExit, driver_.options.offerExit);
  buttons_.Show(kComment, driver_.run.test.settings.allowComments);
}

Status IntroDialog::OnCommand(int id) {
  // Closing the window gives Exit even where that is not offered.
  if (!buttons_.IsShown(id) || EndIntroIfTimeUp()) return {};
  switch (id) {
    case kStart: return OnStart();
    case kPrevious: return OnPrevious();
    case kExit: return ExitOrShowAbout();
    case kComment:
      return OpenCommentDialog(driver_, dialog_, CommentContext::Introduction, PageName());
    case kHelpButton:
      driver_.dialogs.CallHelp(driver_.run.deliveryState == DeliveryState::DELIVERY_SECTION_INTRO
                                   ? help::kSectionIntroduction
                                   : help::kIntroduction);
      return {};
    default: return {};
  }
}

Status IntroDialog::OnStart() {
  End(IntroResult::GoOn);
  return {};
}

void IntroDialog::End(IntroResult result) const {
  gui::EndDialog(dialog_, static_cast<int>(result));
}

// Gives true only when it has ended the dialog. While the test's own introduction is shown, a
// section limit alone doesn't count: with 600 seconds left for the test and none for the section,
// it gives false and Start still works.
bool IntroDialog::EndIntroIfTimeUp() const {
  const Run& run = driver_.run;
  // A run that is resumed in a section without time must still get past the test's introduction.
  if (run.deliveryState == DeliveryState::DELIVERY_INTRO &&
      !GetRemainingTime(run, 0, SectionLimit::Ignore).IsUp()) {
    return false;
  }
  if (CheckTimeLeft(driver_)) return false;
  // Unless minutes were added since the notice was first shown.
  const RemainingTime remaining = GetRemainingTime(run, 0, SectionLimit::Check);
  if (!remaining.IsUp()) return false;
  EndTimeBoundDialogs(driver_);
  // The reason tells the caller whether only the section is over or the time as a whole.
  End(remaining.reason == TimeUpReason::Section ? IntroResult::SectionTimeOver
                                                : IntroResult::TimeOver);
  return true;
}

Status IntroDialog::ExitOrShowAbout() const {
  const gui::Modifiers held = gui::HeldModifiers();
  // Both keys must be held for the about box; with just one of them, Exit leaves as usual. The
  // about box returns to the introduction, which stays open.
  if (!held.Has(gui::Modifier::Shift) || !held.Has(gui::Modifier::Control)) {
    End(IntroResult::Leave);
  } else if (!driver_.dialogs.RunModalDialog(about_dialog::kName, dialog_, ABOUTDIALOG)) {
    return FailFatally(Message::CannotCreateDialog, about_dialog::kName);
  }
  return {};
}

}  // namespace krv
