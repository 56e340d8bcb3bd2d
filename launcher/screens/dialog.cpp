#include "launcher/screens/dialog.h"

#include "platform/system/ascii.h"

namespace brelvak {
namespace {

void SetUp(gui::Window edit, int limit, std::string_view text) {
  gui::Edit(edit).SetLimit(limit);
  edit.SetText(text);
}

std::string TrimTrailingBlanks(std::string text) {
  while (!text.empty() && sys::IsSpace(text.back())) text.pop_back();
  return text;
}

}  // namespace

Dialog::~Dialog() {
  if (modeless_) window_.Destroy();
}

bool Dialog::RunModal(gui::Window owner) {
  const krv::Result<int> result = launcher_.dialogs.RunModalDialog(
      name_, owner, [this](gui::Msg& message) { return OnMessage(message); },
      help_ == HelpTopic::None ? krv::kNoHelpButton : id::kHelp);
  return result && *result == id::kOk;
}

bool Dialog::RunModal(gui::Window owner, const sys::DialogTemplate& layout) {
  return gui::RunDialog(layout, owner, [this](gui::Msg& message) { return OnMessage(message); }) ==
         id::kOk;
}

gui::Window Dialog::Create(gui::Window owner) {
  const sys::DialogTemplate* layout = sys::Resources().FindDialog(name_);
  if (!layout) return {};
  modeless_ = true;
  return gui::CreateDialog(*layout, owner,
                           [this](gui::Msg& message) { return OnMessage(message); });
}

gui::Reply Dialog::OnMessage(gui::Msg& message) {
  switch (message.id) {
    case gui::WM_INITDIALOG:
      window_ = message.window;
      OnInit();
      krv::CenterWindow(window_);
      return gui::Reply::Handled;
    case gui::WM_COMMAND: OnCommand(message.As<gui::Command>()); return gui::Reply::Handled;
    default: return gui::Reply::Default;
  }
}

void Dialog::OnCommand(const gui::Command& command) {
  switch (command.notification) {
    case gui::Notification::Changed:
    case gui::Notification::SelectionChanged: return OnChange(command.id);
    case gui::Notification::DoubleClicked: return OnDoubleClick();
    case gui::Notification::Clicked:
      if (command.id != id::kHelp) return OnClick(command.id);
      launcher_.dialogs.CallHelp(static_cast<krv::HelpContext>(help_));
      return;
    default: return;
  }
}

void Dialog::OnClick(int control) {
  if (control == id::kOk || control == id::kCancel) End(control);
}

bool Dialog::IsFilled(int control) const {
  return !TextOf(control).empty();
}

void Dialog::SetUpEdit(int control, int limit, std::string_view text) const {
  SetUp(Item(control), limit, text);
}

void NameEdits::SetUp(gui::Window dialog, const PersonName& name) const {
  brelvak::SetUp(dialog.Item(first), kLongestName, name.first);
  brelvak::SetUp(dialog.Item(initial), kLongestInitial, name.initial);
  brelvak::SetUp(dialog.Item(last), kLongestName, name.last);
}

PersonName NameEdits::Read(gui::Window dialog) const {
  const auto textOf = [dialog](int edit) { return TrimTrailingBlanks(dialog.Item(edit).Text()); };
  return {.first = textOf(first), .initial = textOf(initial), .last = textOf(last)};
}

bool NameEdits::AreFilled(gui::Window dialog) const {
  const PersonName name = Read(dialog);
  return !name.first.empty() && !name.last.empty();
}

}  // namespace brelvak
