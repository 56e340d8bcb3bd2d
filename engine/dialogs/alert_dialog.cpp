#include "engine/dialogs/alert_dialog.h"

#include "engine/dialogs/ermsg.h"

namespace krv {
namespace {

using namespace alert_dialog;

constexpr int kRoomBesideButton = 16;
constexpr int kRoomAroundText = 2;

struct Look {
  gui::StockIcon icon;
  Message caption;
};

Look LookOf(AlertIcon icon) {
  switch (icon) {
    case AlertIcon::Error: return {gui::StockIcon::Stop, Message::ErrorCaption};
    case AlertIcon::Question: return {gui::StockIcon::Question, Message::WarningCaption};
    case AlertIcon::Exclamation: return {gui::StockIcon::Exclamation, Message::WarningCaption};
    case AlertIcon::StopWarning: return {gui::StockIcon::Stop, Message::WarningCaption};
    default: return {gui::StockIcon::Information, Message::NoteCaption};
  }
}

size_t PlaceOf(AlertDefault button) {
  return button == AlertDefault::Second ? 1 : button == AlertDefault::Third ? 2 : 0;
}

}  // namespace

gui::Reply AlertDialog::ALERTDLG(gui::Msg& message) {
  switch (message.id) {
    case gui::WM_INITDIALOG:
      dialog_ = message.window;
      Initialize();
      return gui::Reply::Handled;
    case gui::WM_COMMAND: OnCommand(message.As<gui::Command>().id); return gui::Reply::Handled;
    default: return gui::Reply::Default;
  }
}

void AlertDialog::Initialize() {
  // The program waits on the alert, so no window of another program, such as a simulation that
  // starts meanwhile, may come over it.
  dialog_.SetStyle(gui::Style::TopMost, true);
  ChooseButtons();
  const Look look = LookOf(request_.style.icon);
  dialog_.Item(kIcon).SetPicture(gui::Bitmap::Stock(look.icon));
  if (const std::string caption = sys::LoadString(look.caption); !caption.empty()) {
    dialog_.SetText(caption);
  }
  FitToText();
  buttons_.LayoutButtonRow();
  // Escape asks for the hidden Cancel, which an alert with OK alone takes for OK.
  if (request_.style.buttons == AlertButtons::Ok) dialog_.Item(kCancel).Enable(true);
  FocusDefaultButton();
}

void AlertDialog::ChooseButtons() {
  const AlertButtons wanted = request_.style.buttons;
  const bool asks = wanted == AlertButtons::YesNo || wanted == AlertButtons::YesNoCancel;
  buttons_ = ButtonRow::MeasureButtonRow(dialog_, {kOk, kYes, kNo, kCancel, kHelpButton});
  buttons_.Show(kOk, !asks);
  buttons_.Show(kYes, asks);
  buttons_.Show(kNo, asks);
  buttons_.Show(kCancel, wanted == AlertButtons::OkCancel || wanted == AlertButtons::YesNoCancel);
  buttons_.Show(kHelpButton, request_.helpContext != kNoHelp);
}

void AlertDialog::FitToText() {
  const gui::Window label = dialog_.Item(kText);
  const gui::Rect place = label.Bounds();
  label.SetText(request_.text);
  const gui::Size measured = label.GetSurface().MeasureText(
      request_.text, place.width(), {gui::TextFormat::WordBreak, gui::TextFormat::NoPrefix});
  const gui::Size text{measured.width + 1, std::max(measured.height, place.height())};

  // A short text sits level with the middle of the icon.
  const gui::Rect icon = dialog_.Item(kIcon).Bounds();
  const int drop = std::max(0, (icon.height() - measured.height) / 2);
  label.Move(gui::Rect::At({place.left, place.top + drop},
                           {text.width + kRoomAroundText, text.height + kRoomAroundText}));

  int leastWidth = 2 * gui::metric::kScrollBar;
  for (const ButtonRowEntry& button : buttons_.entries()) {
    if (button.shown) leastWidth += button.size.width + kRoomBesideButton;
  }
  const gui::Size size = dialog_.Bounds().size();
  CenterWindow(dialog_, {std::max(size.width + text.width - place.width(), leastWidth),
                         size.height + text.height - place.height()});
}

void AlertDialog::FocusDefaultButton() const {
  std::vector<gui::Window> shown;
  for (const ButtonRowEntry& button : buttons_.entries()) {
    if (button.shown) shown.push_back(button.window);
  }
  const size_t place = PlaceOf(request_.style.defaultButton);
  const gui::Window button = shown[place < shown.size() ? place : 0];
  gui::SetDefaultButton(dialog_, button.ControlId());
  button.SetFocus();
}

void AlertDialog::OnCommand(int id) const {
  if (id == kCancel && request_.style.buttons == AlertButtons::Ok) id = kOk;
  if (id == kHelpButton && request_.helpContext != kNoHelp) showHelp_();
  if (id == kOk || id == kCancel || id == kYes || id == kNo) gui::EndDialog(dialog_, id);
}

}  // namespace krv
