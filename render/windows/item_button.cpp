/*
 * Gives button elements a window filled by one push button, and lists those buttons in keyboard
 * order. The window creates its child at WM_CREATE and from then on passes size and focus down to
 * it; a click comes back up as WM_COMMAND and goes to the action that fits the element's kind. The
 * child is looked up by its control id each time, so no handle is kept. The keyboard order is
 * collected anew at each call, so it follows buttons that were enabled or disabled in between.
 */
#include "render/windows/item_button.h"

#include <algorithm>

#include "engine/common/alert.h"

namespace krv {
namespace {

constexpr int kPushButtonId = 2049;
constexpr HelpContext kDdeBusyHelp{137};

// Any kind other than these two counts as running something, so a new kind would be disabled in
// the comment period.
bool RunsSomething(const DisplayElement& element) {
  return element.kind != Property::SoundButton && element.kind != Property::ExhibitButton;
}

gui::Reply CreatePushButton(gui::Window window, bool disabled) {
  using gui::Style;
  gui::Styles styles{Style::Child, Style::Visible, Style::NeverDefault};
  styles.Set(Style::Disabled, disabled);
  const std::string label = window.Text();
  const gui::Window button = gui::Window::Create({.className = sys::kButtonClass,
                                                  .text = label,
                                                  .styles = styles,
                                                  .bounds = window.ClientRect(),
                                                  .parent = window,
                                                  .controlId = kPushButtonId});
  return button ? gui::Reply::Handled : gui::Reply::Refused;
}

// The display may end while an action runs, so the actions get copies.
Status Press(DisplayActions& actions, DisplayElement& element) {
  const std::string name = element.name;
  switch (element.kind) {
    case Property::SoundButton: return actions.PlaySoundElement(element);
    case Property::ExhibitButton: return actions.OpenExhibit(name);
    case Property::CommandButton:
      if (!actions.IsDdeBusy()) return actions.RunCommand(name, GetItemButtonChild(element.window));
      ShowAlert(AlertIcon::Exclamation, kDdeBusyHelp, Message::DdeBusy);
      // Being busy has already been told by the alert. The empty status keeps the caller from
      // showing a second one.
      return {};
    default: return actions.StartApplication(ItemButton(element.As<ItemButton>()));
  }
}

void AddTabControls(const DisplayRecord& display, std::vector<gui::Window>& controls) {
  for (const DisplayElement& element : display.elements) {
    if (const auto* box = std::get_if<ScrollBox>(&element.payload)) {
      // Recursing at the box's own place keeps its buttons between those of the elements before
      // and after it, at any depth.
      AddTabControls(*box->display, controls);
    } else if (std::holds_alternative<ItemButton>(element.payload) ||
               element.kind == Property::TimeRemaining) {
      for (const gui::Window child : element.window.Children()) {
        // Children of another class are passed over, and a disabled button could not take the
        // keyboard.
        if (child.ClassName() == sys::kButtonClass && child.IsEnabled()) controls.push_back(child);
      }
    }
  }
}

}  // namespace

gui::WindowProcedure ITEMBUTTONWINDOWPROC(DisplayActions& actions, DisplayElement& element,
                                          bool inCommentPeriod) {
  return [&actions, &element, inCommentPeriod](gui::Msg& message) {
    const gui::Window window = message.window;
    switch (message.id) {
      case gui::WM_CREATE:
        return CreatePushButton(window, inCommentPeriod && RunsSomething(element));
      case gui::WM_SIZE: GetItemButtonChild(window).Move(window.ClientRect()); break;
      case gui::WM_SETFOCUS: GetItemButtonChild(window).SetFocus(); break;
      case gui::WM_COMMAND:
        // A button reports other events through WM_COMMAND too; without this test they would also
        // start the action.
        if (message.As<gui::Command>().notification != gui::Notification::Clicked) break;
        if (const Status done = Press(actions, element); !done) ShowFailure(done.error());
        break;
      default: return gui::Reply::Default;
    }
    return gui::Reply::Handled;
  };
}

gui::Window GetItemButtonChild(gui::Window window) {
  return window.Item(kPushButtonId);
}

std::vector<gui::Window> TabControls(const DisplayRecord& display) {
  std::vector<gui::Window> controls;
  AddTabControls(display, controls);
  return controls;
}

std::optional<gui::Window> FindTabControl(const DisplayRecord& display, gui::Window after,
                                          gui::Direction direction) {
  std::vector<gui::Window> controls = TabControls(display);
  // Reversing the list lets one forward search serve both directions: from B in A, B, C, Backward
  // searches C, B, A and gives A.
  if (direction == gui::Direction::Backward) std::ranges::reverse(controls);
  auto next = controls.begin();
  if (after) {
    next = std::ranges::find(controls, after);
    if (next == controls.end()) return std::nullopt;
    ++next;
  }
  return next == controls.end() ? gui::Window() : *next;
}

}  // namespace krv
