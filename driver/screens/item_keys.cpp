/*
 * Looks at keyboard messages for the item dialog before they are dispatched, and gives true for
 * those that need no further handling. FilterItemDialogMessage deals first with help and exhibit
 * keys and with messages for other top-level windows, then hands key-downs to FilterKeyDown. That
 * sorts them into leaving, scrolling, moving on and tabbing, and what it declines comes back for
 * the locked-answer check. Characters may finally be sent to the choices or hot areas, whichever
 * window has the focus. The state they all share is the driver's ItemResponseState, whose display
 * is used only once pageReady is set.
 */
#include "driver/screens/item_keys.h"

#include <algorithm>
#include <array>

#include "driver/screens/krvexhib.h"
#include "driver/shell/driver.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "render/windows/item_button.h"
#include "render/windows/krvitem.h"
#include "render/windows/scroll_box.h"

namespace krv {
namespace {

using gui::Key;
using gui::Modifier;
using gui::Style;

void SendCommand(gui::Window window, int id) {
  window.Send(gui::WM_COMMAND, gui::Command{.id = id});
}

// The location whose edit the window is.
std::optional<int> FindChoiceById(const ItemResponseState& state, gui::Window window) {
  for (size_t i = 0; i < state.boxes.size(); ++i) {
    // The test for a window matters because a box may hold an empty edit, and an empty window
    // would otherwise match it.
    if (window && state.boxes[i].edit == window) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool HasChoices(const ItemResponseState& state) {
  return state.displayMode == DisplayMode::ChoiceBoxes && state.foundCount() > 0;
}

// The dialog's tab stops, with what is inside the display window in that window's place. The
// window itself stands for the choices.
std::vector<gui::Window> TabOrder(const ItemResponseState& state, gui::Window dialog) {
  std::vector<gui::Window> order;
  for (const gui::Window control : dialog.Children()) {
    if (control == state.displayWindow) {
      std::ranges::copy(TabControls(*state.display), std::back_inserter(order));
      if (HasChoices(state)) order.push_back(control);
      for (const ChoiceBox& box : state.boxes) {
        // Disabled edits are left out, so Tab passes over them.
        if (box.edit.IsEnabled()) order.push_back(box.edit);
      }
    } else if (control.GetStyles().Has(Style::TabStop) && control.IsVisible() &&
               control.IsEnabled()) {
      order.push_back(control);
    }
  }
  return order;
}

void EnterChoices(ItemResponseState& state, gui::Direction direction, bool byGroup) {
  // Relies on HasChoices having put the window in the tab order, so foundCount is at least 1. With
  // five choices, going backward enters at location 4; by group, if the last group is 3 to 4, it
  // enters at 3.
  int location = direction == gui::Direction::Forward ? 0 : state.foundCount() - 1;
  if (byGroup && state.groupedChoices) location = FindChoiceGroup(state, location).first;
  SetChoiceFocus(state, location, false);
  state.displayWindow.SetFocus();
  SetChoiceFocus(state, location, true);
}

// False for a focus outside the tab order, from which the dialog finds its own way.
bool MoveByTab(ItemResponseState& state, gui::Window dialog, const gui::Msg& message) {
  const gui::Modifiers modifiers = message.As<gui::KeyEvent>().modifiers;
  const bool backward = modifiers.Has(Modifier::Shift);
  const gui::Direction direction = backward ? gui::Direction::Backward : gui::Direction::Forward;
  const bool byGroup = modifiers.Has(Modifier::Control);
  // Within the choices Tab goes from choice to choice, so this comes before the search through the
  // dialog's tab order.
  if (message.window == state.displayWindow && HasChoices(state)) {
    MoveChoiceFocus(state, direction, byGroup);
    return true;
  }

  std::vector<gui::Window> order = TabOrder(state, dialog);
  // Reversing the list turns the previous stop into the next one, so the code below serves both
  // directions. For stops A, B, C, Shift+Tab from A searches C, B, A, finds A last and wraps to C.
  if (backward) std::ranges::reverse(order);
  const auto from = std::ranges::find(order, message.window);
  // This also catches an empty order, so front() below has an element to give.
  if (from == order.end()) return false;
  const gui::Window next = from + 1 == order.end() ? order.front() : from[1];
  if (next == state.displayWindow) {
    EnterChoices(state, direction, byGroup);
    return true;
  }
  next.SetFocus();
  if (const std::optional<int> location = FindChoiceById(state, next)) {
    // A single-line answer is selected whole, so that typing replaces it; in a multi-line one the
    // caret stays where it was.
    if (!next.GetStyles().Has(Style::MultiLine)) gui::Edit(next).SelectAll();
    ScrollChoiceIntoView(state, *location);
  }
  return true;
}

// While an answer can be typed, the keys that move a caret are its own.
bool ScrollsDisplay(const ItemResponseState& state, Key key, gui::Window focus) {
  // Once the answer is locked, the caret keys scroll the display even from an answer edit.
  const bool typing = state.displayMode == DisplayMode::AnswerEdits && state.answerMayChange;
  switch (key) {
    case Key::PageUp:
    case Key::PageDown: return true;
    case Key::Home:
    case Key::End:
    case Key::Left:
    case Key::Right: return !typing;
    case Key::Up:
    // A single-line edit has no lines to move between, so Up and Down scroll the display from
    // there even while typing.
    case Key::Down: return !typing || !focus.GetStyles().Has(Style::MultiLine);
    default: return false;
  }
}

bool CanScroll(gui::Window box) {
  return std::ranges::any_of(std::array{gui::Axis::Vertical, gui::Axis::Horizontal},
                             [&](auto axis) {
                               const auto [first, last] = box.ScrollRange(axis);
                               // A range such as 0 to 0 leaves nothing to scroll. One axis with
                               // room is enough.
                               return last > first;
                             });
}

// The item's scroll box takes them where it has one that can scroll: the box that has the focus,
// else the first.
void ScrollWithKey(const ItemResponseState& state, const gui::Msg& message) {
  const bool inBox = message.window.ClassName() == kScrollBoxClass;
  const gui::Window box = inBox ? message.window : state.display->firstScrollBox;
  // The tests run in this order because ForwardScrollKey needs an existing box and does the
  // scrolling itself. If any of them fails, the display window gets the key instead.
  if (!box || !CanScroll(box) || !ForwardScrollKey(box, message)) {
    state.displayWindow.Send(message.id, message.payload);
  }
}

// Gives true when the key has been dealt with. The order of the branches counts: scrolling keys
// are taken before the Alt test, and Enter in an answer edit before the general Enter.
bool FilterKeyDown(Driver& driver, gui::Msg& message) {
  ItemResponseState& state = driver.response;
  const gui::Window dialog = driver.itemDialog;
  const gui::KeyEvent& event = message.As<gui::KeyEvent>();
  if (event.key == Key::Escape) {
    SendCommand(dialog, gui::kIdCancel);
  } else if (ScrollsDisplay(state, event.key, message.window)) {
    ScrollWithKey(state, message);
  } else if (event.key == Key::Enter && FindChoiceById(state, message.window)) {
    // Control+Enter is left to the edit, while plain Enter there acts as the Next button.
    if (event.modifiers.Has(Modifier::Control)) return false;
    SendCommand(dialog, item_dialog::kNext);
  } else if (event.key == Key::Tab) {
    // Tab counts as handled whichever of the two moves the focus, so it never reaches an edit as a
    // character.
    if (!MoveByTab(state, dialog, message)) gui::IsDialogMessage(dialog, message);
  } else if (event.key == Key::Enter || event.modifiers.Has(Modifier::Alt)) {
    gui::IsDialogMessage(dialog, message);
  } else {
    return false;
  }
  return true;
}

// The window that takes what is typed wherever the focus is, if the item has one.
gui::Window CharacterTarget(const ItemResponseState& state, const gui::Msg& message) {
  if (state.displayMode == DisplayMode::ChoiceBoxes) return state.displayWindow;
  // The space bar is for the button that has the focus.
  const DisplayElement* hotAreas = state.display->hotAreaElement;
  // Needs an actual hot area element, since a display in this mode may have none; the result is
  // then an empty window and the character stays with the focus.
  const bool forHotAreas = state.displayMode == DisplayMode::HotAreaMarks && hotAreas &&
                           message.As<gui::KeyEvent>().key != Key::Space;
  return forHotAreas ? gui::Window(hotAreas->window) : gui::Window();
}

}  // namespace

bool FilterItemDialogMessage(Driver& driver, gui::Msg& message) {
  const ItemResponseState& state = driver.response;
  const gui::KeyEvent& event = message.As<gui::KeyEvent>();
  const gui::Window top = message.window.TopLevel();
  const bool down = message.id == gui::WM_KEYDOWN;
  if (down && event.key == Key::F1) {
    SendCommand(top, kHelpButton);
    return true;
  }
  if (event.key == Key::F6) {
    if (down && event.modifiers.Has(Modifier::Control)) CycleExhibitFocus(driver);
    return true;
  }
  if (top != driver.itemDialog) {
    // An exhibit gets the first chance at the message, and the standard dialog handling sees only
    // what it declines.
    return IsExhibitMessage(driver, message) || gui::IsDialogMessage(top, message);
  }
  // Until the page is ready the response state is not to be relied on, so everything passes
  // through untouched. Key releases have no meaning of their own here.
  if (!state.pageReady || message.id == gui::WM_KEYUP) return false;
  if (down && FilterKeyDown(driver, message)) return true;

  // Stands after FilterKeyDown so that tabbing, scrolling and Enter still work in a locked answer;
  // only what would go on to the edit brings the alert.
  if (!state.answerMayChange && FindChoiceById(state, message.window)) {
    ShowAlert(AlertIcon::Exclamation, kAnswerLockedAlert.help, kAnswerLockedAlert.message);
    return true;
  }
  // A key-down is never redirected. If FilterKeyDown declined it, it goes on to the window that
  // has the focus.
  const gui::Window target = down ? gui::Window() : CharacterTarget(state, message);
  if (!target) return false;
  target.Send(message.id, message.payload);
  return true;
}

}  // namespace krv
