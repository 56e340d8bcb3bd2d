#include "simulation/controls/message_box.h"

#include "platform/gui/application.h"
#include "resources/simulation/control_resources.h"

namespace halvorn {
namespace {

using forms::MessageButton;
using forms::ModalResult;

constexpr int kMargin = 10;
constexpr gui::Size kButtonSize{77, 27};
constexpr int kButtonGap = 8;
constexpr int kButtonRowMargin = 15;
constexpr int kButtonRowHeight = 45;
constexpr gui::Size kLeastClientSize{150, 55};
constexpr int kTextSlack = 4;  // the label may set its text a little wider than it was measured

struct ButtonKind {
  MessageButton button;
  std::string_view name;
  ControlText caption;
  ModalResult result;
};

constexpr ButtonKind kButtonKinds[] = {
    {MessageButton::Yes, "YES", ControlText::Yes, ModalResult::Yes},
    {MessageButton::No, "NO", ControlText::No, ModalResult::No},
    {MessageButton::Ok, "OK", ControlText::Ok, ModalResult::Ok},
    {MessageButton::Cancel, "CANCEL", ControlText::Cancel, ModalResult::Cancel},
    {MessageButton::Abort, "ABORT", ControlText::Abort, ModalResult::Abort},
    {MessageButton::Retry, "RETRY", ControlText::Retry, ModalResult::Retry},
    {MessageButton::Ignore, "IGNORE", ControlText::Ignore, ModalResult::Ignore},
    {MessageButton::All, "ALL", ControlText::All, ModalResult::None},
    {MessageButton::Help, "HELP", ControlText::Help, ModalResult::None},
};

// Gives the size of the two together, without margins.
gui::Size AddMessage(TWin95Form& form, std::string_view message, forms::MessageType type) {
  const gui::Size measured =
      gui::Surface::InMemory().MeasureText(message, gui::ScreenSize().width / 2,
                                           {gui::TextFormat::WordBreak, gui::TextFormat::NoPrefix});
  auto& label = form.Own<forms::Label>("", measured.width + kTextSlack);
  label.SetName("Message");
  label.SetText(message);
  const gui::Size text = label.preferredSize();

  const gui::Bitmap icon = forms::MessageIcon(type);
  const int height = std::max(text.height, icon.size().height);
  const int indent = icon ? icon.size().width + kMargin : 0;
  label.PlaceIn(form,
                gui::Rect::At({kMargin + indent, kMargin + (height - text.height) / 2}, text));
  if (icon) {
    auto& image = form.Own<forms::Image>(icon);
    image.SetName("Image");
    image.PlaceIn(form, gui::Rect::At({kMargin, kMargin}, {icon.size().width, height}));
  }
  return {indent + text.width, height};
}

std::vector<forms::Button*> MakeButtons(TWin95Form& form, forms::MessageButtons buttons) {
  std::vector<forms::Button*> made;
  for (const ButtonKind& kind : kButtonKinds) {
    if (!buttons.Has(kind.button)) continue;
    auto& button = form.Own<forms::Button>(sys::LoadString(kind.caption), kind.result);
    button.SetName(kind.name);
    button.SetDefault(false);
    if (kind.button == MessageButton::Ok) button.SetCancel(!buttons.Has(MessageButton::Cancel));
    made.push_back(&button);
  }
  return made;
}

}  // namespace

std::unique_ptr<TWin95Form> CreateWin95MessageDialog(std::string_view message,
                                                     std::string_view caption,
                                                     forms::MessageType type,
                                                     forms::MessageButtons buttons) {
  auto form = std::make_unique<TWin95Form>(caption);
  form->SetBorderIcons({});
  const gui::Size content = AddMessage(*form, message, type);
  const std::vector<forms::Button*> row = MakeButtons(*form, buttons);

  const int step = kButtonSize.width + kButtonGap;
  const int rowWidth = static_cast<int>(row.size()) * step - kButtonGap + 2 * kButtonRowMargin;
  const gui::Size client{
      std::max(
          {kLeastClientSize.width, content.width + 2 * kMargin, rowWidth, form->WidthForCaption()}),
      std::max(kLeastClientSize.height, content.height + kMargin + kButtonRowHeight)};
  gui::Point at{client.width / 2 - rowWidth / 2 + kButtonRowMargin, content.height + 2 * kMargin};
  for (forms::Button* button : row) {
    button->PlaceIn(*form, gui::Rect::At(at, kButtonSize));
    at.x += step;
  }

  const gui::Rect bar = form->PartRect(TWin95Form::Part::Caption);
  const gui::Size whole{client.width + 2 * bar.left, client.height + bar.bottom + bar.left};
  const gui::Size screen = gui::ScreenSize();
  form->SetBounds(
      gui::Rect::At({(screen.width - whole.width) / 2, (screen.height - whole.height) / 2}, whole));
  return form;
}

ModalResult Win95MessageBox(std::string_view message, std::string_view caption,
                            forms::MessageType type, forms::MessageButtons buttons) {
  return CreateWin95MessageDialog(message, caption, type, buttons)->ShowModal();
}

}  // namespace halvorn
