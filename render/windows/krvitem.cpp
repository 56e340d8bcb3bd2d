/*
 * Shows the laid-out item and turns scrolling, keys and mouse presses into changes of the shared
 * ItemResponseState. ITEMDISPLAYPROC is the entry: it serves the messages common to the display
 * modes and passes the rest to HandleChoiceMessage only when the item has choice boxes. The layout
 * must come first, since it supplies the records, the hit areas and the width that painting
 * reuses. A mouse press lives in pressedIndex from button down until EndPress, and the mouse
 * toggles a choice only when it is released inside the pressed area.
 */
#include "render/windows/krvitem.h"

#include <algorithm>

#include "engine/run/run_clock.h"
#include "platform/system/code_page.h"
#include "render/display/display_painter.h"
#include "render/windows/choice_drawing.h"
#include "render/windows/scrolling.h"

namespace krv {
namespace {

using gui::Axis;

// The test's setting with which the button says More again when the end is scrolled away.
constexpr int kCaptionFollowsScrolling = 1;
constexpr AlertStyle kFocusMovedStyle = AlertStyle::FromBits(0x70);
constexpr HelpContext kFocusMovedHelp{102};

bool ShowsChoices(const ItemResponseState& state) {
  return state.displayMode == DisplayMode::ChoiceBoxes;
}

// Painting and scrolling.

void UpdateNextButtonText(ItemResponseState& state, bool endVisible) {
  // Seeing the end sets a flag that is not cleared here. With kCaptionFollowsScrolling the caption
  // goes back and forth with the end of the content; otherwise it stays at Next once the end has
  // been seen, even after scrolling back up.
  ItemEntry* item = state.run.CurrentItem();
  if (!item) return;
  if (endVisible) item->flags.Set(ItemFlag::Seen);
  const bool next = state.run.test.settings.nextCaption == kCaptionFollowsScrolling
                        ? endVisible
                        : item->flags.Has(ItemFlag::Seen);
  // This runs at each painting, so an unchanged caption is left alone.
  if (next == state.nextIsNext) return;
  state.nextIsNext = next;
  const gui::Window button = state.displayWindow.Parent().Item(kNextButtonId);
  button.SetText(next ? state.nextCaption : state.moreCaption);
}

void Paint(ItemResponseState& state, const gui::PaintEvent& event) {
  state.painted = true;
  gui::Surface& surface = *event.surface;
  // Drawing then works in the display's coordinates. The region to update comes in window
  // coordinates and is moved by the same origin.
  surface.mapping.windowOrigin = state.scrollOrigin;
  const PaintRequest request{.flags = PaintFlag::Paint,
                             .layout = {0, 0, state.layoutWidth, kUnlimitedHeight},
                             .update = event.region.bounds().Moved(state.scrollOrigin)};
  // A failed painting must neither count the end as seen nor start the item's time.
  if (!PaintDisplay(*state.display, surface, request)) return;

  if (ShowsChoices(state)) {
    for (int index = 0; index < state.foundCount(); ++index) DrawChoiceState(state, surface, index);
  }
  const int visibleBottom = state.scrollOrigin.y + state.displayWindow.ClientRect().height();
  UpdateNextButtonText(state, state.contentExtent.bottom <= visibleBottom);
  if (state.focusShown) DrawChoiceFocus(state, surface);
  // The item's time counts from when the candidate can see it.
  if (state.run.clock.intervalStart == 0) StartInterval(state.run);
}

void Scroll(ItemResponseState& state, Axis axis, gui::ScrollEvent event) {
  const gui::Window window = state.displayWindow;
  const int step = Along(axis, state.display->cell);
  // The last line of a page stays in sight.
  const int overlap = axis == Axis::Vertical ? 1 : 0;
  // With 20 cells in view, a page is 19 steps down but 20 sideways.
  ScrollWindow(window, axis, event, step, Along(axis, window.ClientRect().size()) / step - overlap);
  const gui::Point origin = ScrollOrigin(window, state.display->cell);
  // The new origin is stored before the update because Paint reads it from the state. Nothing is
  // repainted when the position did not move.
  if (std::exchange(state.scrollOrigin, origin) != origin) window.Update();
}

// The keyboard.

void TranslateItemScrollKey(ItemResponseState& state, const gui::KeyEvent& key) {
  const auto command = [&](int id) {
    state.displayWindow.Parent().Send(gui::WM_COMMAND, gui::Command{id});
  };
  switch (key.key) {
    case gui::Key::Enter: return command(kNextButtonId);
    case gui::Key::Escape: return command(gui::kIdCancel);
    // Left and Right move by a page here, so they are caught before ScrollForKey, which would move
    // by one cell.
    case gui::Key::Left: return Scroll(state, Axis::Horizontal, {gui::ScrollAction::PageBack});
    case gui::Key::Right: return Scroll(state, Axis::Horizontal, {gui::ScrollAction::PageForward});
    default:
      if (const auto scroll = ScrollForKey(key)) Scroll(state, scroll->axis, {scroll->action});
  }
}

void TypeLetter(ItemResponseState& state, std::string_view typed) {
  if (typed == " ") {
    // Space acts only on a choice whose focus rectangle can be seen.
    if (state.focusShown) ToggleChoice(state, state.focusIndex);
    return;
  }
  // Letters repeat from group to group, so the candidate must see which group one will go to.
  if (state.groupedChoices && !state.focusShown) {
    ShowAlert(kFocusMovedStyle, kFocusMovedHelp, Message::FocusMovedToChoices);
    // Other messages are served while the alert is up, so the page may be gone when it returns.
    // The letter itself is dropped: the candidate sees the focus first and types it again.
    if (!state.pageReady || !ShowsChoices(state)) return;
    state.displayWindow.SetFocus();
    return SetChoiceFocus(state, state.focusIndex, true);
  }
  const std::string letter = sys::AnsiLower(typed);
  // Only the group with the focus is searched, and the first choice with the letter is taken. A
  // letter that matches none does nothing.
  const auto [first, end] = FindChoiceGroup(state, state.focusIndex);
  for (int index = first; index < end; ++index) {
    if (sys::AnsiLower({&state.records[index].kind, 1}) == letter) {
      return ToggleChoice(state, index);
    }
  }
}

void TakeFocus(ItemResponseState& state) {
  if (!state.answerMayChange) return;
  if (ShowsChoices(state)) {
    // A click brings the keyboard here without showing the focus rectangle.
    if (!state.focusByClick) SetChoiceFocus(state, state.focusIndex, true);
  } else if (!state.boxes.empty()) {
    state.boxes[0].edit.SetFocus();
  }
}

// The mouse.

void PressChoice(ItemResponseState& state, gui::Point at) {
  if (state.pressedIndex) return;
  // WM_SETFOCUS arrives before SetFocus returns, so the flag is up just long enough for TakeFocus
  // to know that a click is the cause.
  state.focusByClick = true;
  state.displayWindow.SetFocus();
  state.focusByClick = false;

  const auto hit = std::ranges::find_if(
      state.boxes, [&](const ChoiceBox& box) { return box.hitRect.Contains(at); });
  if (hit == state.boxes.end()) return;
  const int index = static_cast<int>(hit - state.boxes.begin());
  state.pressedIndex = index;
  state.pressedInside = true;
  // A rectangle already shown moves along with the click; one that is not shown stays hidden.
  if (state.focusShown) SetChoiceFocus(state, index, true);
  RedrawChoice(state, index);
  // With the capture, moves and the release arrive even when the pointer has left the window, so
  // the press can still be ended.
  state.displayWindow.SetCapture();
}

// Leaving the pressed area and coming back into it both redraw the choice; moves that do not cross
// its edge cost nothing.
void TrackPress(ItemResponseState& state, gui::Point at) {
  if (!state.pressedIndex || !state.IsLocation(*state.pressedIndex)) return;
  const bool inside = state.boxes[*state.pressedIndex].hitRect.Contains(at);
  if (std::exchange(state.pressedInside, inside) != inside) {
    RedrawChoice(state, *state.pressedIndex);
  }
}

// The box that was held down, if any.
std::optional<int> EndPress(ItemResponseState& state) {
  // Taken out of the state first, so a loss of focus during the steps below finds no press to end
  // again.
  const std::optional<int> index = std::exchange(state.pressedIndex, std::nullopt);
  if (!index) return std::nullopt;
  gui::ReleaseCapture();
  RedrawChoice(state, *index);
  return state.pressedInside ? index : std::nullopt;
}

gui::Reply HandleChoiceMessage(ItemResponseState& state, gui::Msg& message) {
  // Hit areas are in display coordinates: with the content scrolled by 48, a click at height 20 is
  // looked up at 68.
  const auto pointer = [&] { return message.As<gui::MouseEvent>().at + state.scrollOrigin; };
  switch (message.id) {
    case gui::WM_CHAR: TypeLetter(state, message.As<gui::KeyEvent>().text); break;
    case gui::WM_LBUTTONDOWN: PressChoice(state, pointer()); break;
    case gui::WM_MOUSEMOVE: TrackPress(state, pointer()); break;
    case gui::WM_LBUTTONUP:
      // The press is over before the choice toggles, so an alert raised there finds nothing left
      // to end.
      if (const auto index = EndPress(state)) ToggleChoice(state, *index);
      break;
    case gui::WM_KILLFOCUS:
      // An alert that comes up during a press gets the button's release.
      EndPress(state);
      SetChoiceFocus(state, state.focusIndex, false);
      break;
    default: return gui::Reply::Default;
  }
  return gui::Reply::Handled;
}

void ShowPostedAlert(const PostedAlert& alert) {
  ShowAlert(AlertIcon::Exclamation, alert.help, alert.message);
}

}  // namespace

// The procedures made here refer to one and the same state, so the class is meant for a single
// item at a time.
void RegisterItemDisplayClass(ItemResponseState& state) {
  const auto makeProcedure = [&state]() -> gui::WindowProcedure {
    return [&state](gui::Msg& message) { return ITEMDISPLAYPROC(state, message); };
  };
  gui::RegisterClass({.name = std::string(kItemDisplayClass), .makeProcedure = makeProcedure});
}

gui::Reply ITEMDISPLAYPROC(ItemResponseState& state, gui::Msg& message) {
  // Holds before the first layout is done and after a failed one. The handlers below rely on it
  // and use the display without testing it.
  if (!state.display || !state.pageReady) return gui::Reply::Default;
  switch (message.id) {
    case gui::WM_GETDLGCODE:
      message.payload = gui::WantedKeys{gui::WantedKey::Arrows, gui::WantedKey::Characters};
      break;
    case gui::WM_PAINT: Paint(state, message.As<gui::PaintEvent>()); break;
    // The status can be dropped: on failure the layout has already cleared pageReady.
    case gui::WM_SIZE: (void)LayoutItemDisplay(state, Layout::Again); break;
    case gui::WM_SETFOCUS: TakeFocus(state); break;
    case gui::WM_KEYDOWN: TranslateItemScrollKey(state, message.As<gui::KeyEvent>()); break;
    case gui::WM_HSCROLL: Scroll(state, Axis::Horizontal, message.As<gui::ScrollEvent>()); break;
    case gui::WM_VSCROLL: Scroll(state, Axis::Vertical, message.As<gui::ScrollEvent>()); break;
    case WM_GETSCROLLORIGIN: message.payload = state.scrollOrigin; break;
    case WM_SHOWALERT: ShowPostedAlert(message.As<PostedAlert>()); break;
    default: return ShowsChoices(state) ? HandleChoiceMessage(state, message) : gui::Reply::Default;
  }
  return gui::Reply::Handled;
}

}  // namespace krv
