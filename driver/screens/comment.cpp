#include "driver/screens/comment.h"

#include "driver/screens/stretching_dialog.h"
#include "driver/shell/driver.h"
#include "driver/shell/status_window.h"
#include "driver/time/krvtimer.h"
#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/system/scope_exit.h"
#include "resources/driver/side_dialogs.h"

namespace krv {
namespace {

constexpr int kRoomBesideButtons = 8;
constexpr int kLeastHeight = 100;

class CommentDialog {
 public:
  CommentDialog(Driver& driver, CommentContext context, std::string_view objectName,
                std::string stored)
      : driver_(driver), context_(context), objectName_(objectName), stored_(std::move(stored)) {}

  gui::Reply COMMENTDLG(gui::Msg& message) {
    switch (message.id) {
      case gui::WM_INITDIALOG: Initialize(message.window); break;
      case gui::WM_COMMAND: OnCommand(message.As<gui::Command>()); break;
      default: return dialog_.Handle(message);
    }
    return gui::Reply::Handled;
  }

  // What was typed is kept as it stands.
  void EndAtTimeOut() {
    if (dialog_.window) SaveAndEnd(comment_dialog::kOk, edit().Text());
  }

 private:
  gui::Edit edit() const { return gui::Edit(dialog_.content); }

  void Initialize(gui::Window window) {
    using namespace comment_dialog;
    dialog_ = {window, kText, {kOk, kCancel, kHelpButton}, kRoomBesideButtons, kLeastHeight};
    dialog_.buttons.LayoutButtonRow();
    CenterWindow(window);
    edit().SetLimit(kLongestComment);
    edit().SetText(stored_);
    edit().SetFocus();
  }

  void OnCommand(const gui::Command& command) {
    switch (command.id) {
      case comment_dialog::kText: KeepSelection(command.notification); break;
      case comment_dialog::kOk: SaveAndEnd(comment_dialog::kOk, edit().Text()); break;
      case comment_dialog::kCancel: Cancel(); break;
      case kHelpButton: driver_.dialogs.CallHelp(help::kComment); break;
    }
  }

  void KeepSelection(gui::Notification notification) {
    if (notification == gui::Notification::LostFocus) selection_ = edit().GetSelection();
    if (notification == gui::Notification::GotFocus) edit().Select(selection_);
  }

  void Cancel() {
    // Read first: the dialog may be closed from outside while the question is open.
    const std::string text = edit().Text();
    const AlertAnswer answer = text == stored_
                                   ? AlertAnswer::No
                                   : ShowAlert({AlertIcon::Question, AlertButtons::YesNoCancel},
                                               help::kSaveComment, Message::SaveChangedComment);
    if (answer == AlertAnswer::Yes) SaveAndEnd(comment_dialog::kCancel, text);
    if (answer == AlertAnswer::No) gui::EndDialog(dialog_.window, comment_dialog::kCancel);
  }

  void SaveAndEnd(int result, std::string_view text) {
    const Status saved = SaveCommentText(driver_.run, context_, objectName_, text);
    gui::EndDialog(dialog_.window, saved ? result : kDialogFailed);
  }

  Driver& driver_;
  CommentContext context_;
  std::string objectName_;
  std::string stored_;
  StretchingDialog dialog_;
  gui::Edit::Selection selection_;
};

}  // namespace

bool AreItemCommentsOffered(const Run& run) {
  const TestSettings& settings = run.test.settings;
  return run.inCommentPeriod || (settings.allowComments && settings.commentPeriod <= 0);
}

Status OpenCommentDialog(Driver& driver, gui::Window parent, CommentContext context,
                         std::string_view objectName) {
  const sys::ScopeExit restoreInputMethod(
      [wasOn = gui::EnableInputMethod(true)] { gui::EnableInputMethod(wasOn); });
  std::string stored = TRY(ReadCommentText(driver.run, context, objectName));
  CommentDialog dialog(driver, context, objectName, std::move(stored));
  const TimeBound bound(driver, [&] { dialog.EndAtTimeOut(); });
  TRY(driver.dialogs.RunModalDialog(comment_dialog::kName, parent,
                                    [&](gui::Msg& message) { return dialog.COMMENTDLG(message); }));
  return {};
}

Status WriteCommentFile(Driver& driver) {
  gui::OwnedWindow status;
  // The comments are wanted even when the main window is gone and nothing can be shown.
  if (HasStoredComments(driver.run) && driver.mainWindow && !driver.closing) {
    status = TRY(CreateStatusWindow(driver, kCommentProgress));
  }
  return CollectComments(driver.run);
}

}  // namespace krv
