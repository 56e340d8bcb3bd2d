#include "driver/screens/krvfdbck.h"

#include "driver/screens/comment.h"
#include "driver/screens/stretching_dialog.h"
#include "driver/shell/driver.h"
#include "driver/time/krvtimer.h"
#include "resources/driver/side_dialogs.h"

namespace krv {
namespace {

using namespace feedback_dialog;

class FeedbackDialog {
 public:
  FeedbackDialog(Driver& driver, std::string itemName, int32_t position, bool correct)
      : driver_(driver), itemName_(std::move(itemName)), position_(position), correct_(correct) {}

  gui::Reply FEEDBACKDIALOG(gui::Msg& message) {
    Status status;
    switch (message.id) {
      case gui::WM_INITDIALOG: status = Initialize(message.window); break;
      case gui::WM_COMMAND: status = OnCommand(message.As<gui::Command>().id); break;
      default: return dialog_.Handle(message);
    }
    if (!status) {
      ShowFailure(status.error());
      gui::EndDialog(message.window, kDialogFailed);
    }
    return gui::Reply::Handled;
  }

  void EndAtTimeOut() const {
    if (dialog_.window) gui::EndDialog(dialog_.window, kOk);
  }

 private:
  Status Initialize(gui::Window window) {
    dialog_ = {window, kBox, {kOk, kComment, kHelpButton}};
    dialog_.buttons.Show(kComment, AreItemCommentsOffered(driver_.run));
    dialog_.buttons.LayoutButtonRow();

    auto object = driver_.run.test.store->OpenObject(td::kItem, itemName_);
    if (!object || !object->SeekObject(position_)) {
      return FailFatally(Message::CannotReadItem, itemName_);
    }
    TRY(dialog_.Compile(driver_.displays(), *object));
    TRY(dialog_.FitToDisplay(&dialog_.leastSize.height));
    CenterWindow(window);
    dialog_.ShowDisplay();
    return {};
  }

  Status OnCommand(int id) {
    switch (id) {
      case kOk:
      case gui::kIdCancel: gui::EndDialog(dialog_.window, id); break;
      case kComment:
        return OpenCommentDialog(driver_, dialog_.window,
                                 correct_ ? CommentContext::Feedback1 : CommentContext::Feedback0,
                                 itemName_);
      case kHelpButton: driver_.dialogs.CallHelp(help::kFeedback); break;
    }
    return {};
  }

  Driver& driver_;
  std::string itemName_;
  int32_t position_;
  bool correct_;
  DisplayDialog dialog_;
};

int32_t ChooseFeedback(const FeedbackPositions& positions, bool correct) {
  if (positions.feedbackAny != 0) return positions.feedbackAny;
  return correct ? positions.feedbackCorrect : positions.feedbackIncorrect;
}

}  // namespace

Status ShowFeedback(Driver& driver, bool correct) {
  const ItemEntry* item = driver.run.CurrentItem();
  const int32_t position = ChooseFeedback(driver.items, correct);
  if (!item || position == 0) return {};

  FeedbackDialog dialog(driver, item->name, position, correct);
  const TimeBound bound(driver, [&] { dialog.EndAtTimeOut(); });
  TRY(driver.dialogs.RunModalDialog(
      kName, driver.itemDialog ? driver.itemDialog : driver.mainWindow,
      [&](gui::Msg& message) { return dialog.FEEDBACKDIALOG(message); }));
  return {};
}

}  // namespace krv
