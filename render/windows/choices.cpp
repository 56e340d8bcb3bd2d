// Selecting choices, and moving the keyboard's focus among them.
#include <algorithm>

#include "engine/run/run.h"
#include "render/windows/choice_drawing.h"
#include "render/windows/item_button.h"
#include "render/windows/krvitem.h"
#include "render/windows/scrolling.h"

namespace krv {
namespace {

constexpr HelpContext kTooManyChoicesHelp{134};

// Zero unless the item's choices are grouped, which makes FindChoiceGroup treat the locations as
// one group.
int GroupCount(const ItemResponseState& state) {
  const ItemEntry* item = state.run.CurrentItem();
  return state.groupedChoices && item ? item->groupCount() : 0;
}

// False, after an alert, when there is no room for another.
bool SelectChoice(ItemResponseState& state, int index) {
  if (state.selectedCount() >= state.maxAllowed) {
    ShowAlert(AlertIcon::Exclamation, kTooManyChoicesHelp, Message::TooManyAnswers,
              state.maxAllowed);
    return false;
  }
  SetChoiceState(state, index, true);
  return true;
}

// Compares letters without regard to case and stops at the first match, so it relies on a letter
// being selected at most once elsewhere.
void DeselectSameLetter(ItemResponseState& state, int index) {
  const char letter = UpperCaseChar(state.records[index].kind);
  for (int other = 0; other < state.foundCount(); ++other) {
    if (other != index && state.boxes[other].selected &&
        UpperCaseChar(state.records[other].kind) == letter) {
      return SetChoiceState(state, other, false);
    }
  }
}

bool ToggleOneOfGroup(ItemResponseState& state, int index) {
  // Taken before the loop below clears the group. A click on the selected choice thus just clears
  // it, and counts as a toggle.
  const bool wasSelected = state.boxes[index].selected;
  const ItemEntry* item = state.run.CurrentItem();
  if (state.groupedChoices && item && item->answerOptions.Has(AnswerOption::DropRepeats)) {
    DeselectSameLetter(state, index);
  }
  const auto [first, end] = FindChoiceGroup(state, index);
  // Clearing comes before SelectChoice counts. With a limit of 1 and A selected, a click on B
  // first brings the count to 0, so B replaces A without an alert.
  for (int other = first; other < end; ++other) {
    if (state.boxes[other].selected) SetChoiceState(state, other, false);
  }
  return wasSelected || SelectChoice(state, index);
}

bool ToggleOneOfSeveral(ItemResponseState& state, int index) {
  if (!state.boxes[index].selected) return SelectChoice(state, index);
  SetChoiceState(state, index, false);
  return true;
}

// Whether the choice was toggled.
bool Toggle(ItemResponseState& state, int index) {
  using enum ItemType;
  if (TakesSeveralChoices(state.answerType)) return ToggleOneOfSeveral(state, index);
  switch (state.answerType) {
    case SingleChoice:
    case SingleChoiceVariant:
    case TrueFalse:
    case OldSingleChoice: return ToggleOneOfGroup(state, index);
    case SingleHotArea:
    case MultipleHotArea: ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::ClickInFrame); break;
    default: (void)FailFatally(Message::InternalError);
  }
  return false;
}

// The focus rectangle is erased by drawing it again at the same place, so focusShown must tell
// whether it is on screen, and focusIndex may not change while it is.
void ShowFocus(ItemResponseState& state, bool shown) {
  if (state.focusShown == shown) return;
  gui::Surface surface = ContentSurface(state);
  DrawChoiceFocus(state, surface);
  state.focusShown = shown;
}

void LeaveChoices(const ItemResponseState& state, gui::Direction direction) {
  gui::Window next;
  // Going backward, the controls inside the display come first. The parent's tab stops are tried
  // when none is found there, or when going forward.
  if (direction == gui::Direction::Backward && state.display) {
    next = *FindTabControl(*state.display, {}, direction);
  }
  if (!next) next = gui::NextTabStop(state.displayWindow.Parent(), state.displayWindow, direction);
  next.SetFocus();
}

// In the display's coordinates.
gui::Rect LocationRect(const ItemResponseState& state, int index) {
  // An answer edit may sit on an area's window instead of the display window, so its place is
  // taken through screen coordinates, and the scroll origin is added back.
  const gui::Window edit = state.boxes[index].edit;
  if (!edit) return state.records[index].rect;
  const gui::Rect onScreen = edit.ScreenBounds();
  return gui::Rect::At(state.displayWindow.ScreenToClient(onScreen.topLeft()) + state.scrollOrigin,
                       onScreen.size());
}

// Of a span that is longer than the window, the start is shown.
void ScrollSpanIntoView(ItemResponseState& state, gui::Axis axis, int start, int end) {
  constexpr int kSpare = 2;
  const int view = Along(axis, state.displayWindow.ClientRect().size());
  const int step = Along(axis, state.display->cell);
  int position = state.displayWindow.ScrollPosition(axis);
  // Rounds up to whole scroll steps. With a step of 16, a view of 100 and an end of 150 at
  // position 0, (150 + 2 - 100 + 15) / 16 gives 4, which shows 64 to 164.
  if (end > position * step + view) position = (end + kSpare - view + step - 1) / step;
  // Comes second so that the start wins: were the start 40 in that example, the position would
  // drop back to 2, which shows 32 to 132.
  if (start < position * step) position = start / step;
  state.displayWindow.Send(axis == gui::Axis::Vertical ? gui::WM_VSCROLL : gui::WM_HSCROLL,
                           gui::ScrollEvent{gui::ScrollAction::ThumbPosition, position});
}

}  // namespace

// A refused toggle leaves the focus where it was. After a successful one the focus moves to the
// choice, but its rectangle is drawn there just when it was already showing, so a click does not
// bring it up.
void ToggleChoice(ItemResponseState& state, int index) {
  if (!state.answerMayChange) return state.displayWindow.Post(WM_SHOWALERT, kAnswerLockedAlert);
  if (state.IsLocation(index) && Toggle(state, index)) {
    SetChoiceFocus(state, index, state.focusShown);
  }
}

// Sets the flag and redraws, without testing the limit or the answer lock. ToggleChoice and
// SelectChoice test those beforehand.
void SetChoiceState(ItemResponseState& state, int index, bool selected) {
  if (!state.IsLocation(index)) return;
  state.boxes[index].selected = selected;
  RedrawChoice(state, index);
}

ChoiceRange GroupRange(const ItemResponseState& state, int group) {
  const ItemEntry* item = state.run.CurrentItem();
  if (!item || group < 0 || group >= item->groupCount()) return {};
  const AnswerGroup& entry = item->groups[group];
  const int first = std::clamp(entry.firstChoice, 0, state.foundCount());
  // Cuts a group to the locations that were found. With 6 found, a group of 4 choices from index 4
  // becomes {4, 6}, and one from index 9 becomes the empty {6, 6}.
  return {first, std::clamp(entry.firstChoice + entry.choiceCount, first, state.foundCount())};
}

// The end is exclusive. Besides returning the range, it records the group in state.focusGroup,
// which stays as it was when the choices are not grouped or no group holds the index.
ChoiceRange FindChoiceGroup(ItemResponseState& state, int index) {
  if (GroupCount(state) == 0) return {0, state.foundCount()};
  for (int group = 0; group < GroupCount(state); ++group) {
    const ChoiceRange range = GroupRange(state, group);
    if (index < range.first || index >= range.end) continue;
    state.focusGroup = group;
    return range;
  }
  // A location that the groups leave out stands alone.
  return state.IsLocation(index) ? ChoiceRange{index, index + 1} : ChoiceRange{};
}

void SetChoiceFocus(ItemResponseState& state, int index, bool show) {
  // Must come before focusIndex changes, as the old rectangle is erased at the old index.
  if (index != state.focusIndex || !show) ShowFocus(state, false);
  state.focusIndex = state.IsLocation(index) ? index : 0;
  if (!show || gui::FocusWindow() != state.displayWindow || state.foundCount() == 0) return;
  ShowFocus(state, true);
  // Called for its effect on focusGroup; the range is not needed.
  FindChoiceGroup(state, state.focusIndex);
  ScrollChoiceIntoView(state, state.focusIndex);
}

// With groups {0, 4} and {4, 8} and the focus on 5, a step back by group first gives 3, then the
// start of its group, 0. A step forward gives 8, and if there are just 8 locations the focus
// leaves the choices.
void MoveChoiceFocus(ItemResponseState& state, gui::Direction direction, bool byGroup) {
  const bool forward = direction == gui::Direction::Forward;
  int index = state.focusIndex + (forward ? 1 : -1);
  if (byGroup) {
    const ChoiceRange group = FindChoiceGroup(state, state.focusIndex);
    index = forward ? group.end : group.first - 1;
    if (state.IsLocation(index)) index = FindChoiceGroup(state, index).first;
  }
  if (state.IsLocation(index)) return SetChoiceFocus(state, index, true);
  LeaveChoices(state, direction);
}

void ScrollChoiceIntoView(ItemResponseState& state, int index) {
  if (!state.IsLocation(index) || !state.display) return;
  const gui::Rect rect = LocationRect(state, index);
  ScrollSpanIntoView(state, gui::Axis::Vertical, rect.top, rect.bottom);
  // The vertical scroll was sent, so the window has already handled it; the display is tested
  // again before its cell is read. The rectangle still holds, because it is in the display's
  // coordinates.
  if (state.display) ScrollSpanIntoView(state, gui::Axis::Horizontal, rect.left, rect.right);
}

}  // namespace krv
