// The item display window: shows the current item, scrolled, and takes choices and typed answers.
#pragma once

#include <string_view>

#include "platform/gui/dialog.h"
#include "render/windows/item_response_state.h"
#include "render/windows/window_messages.h"

namespace krv {

inline constexpr std::string_view kItemDisplayClass = "ItemDisplayWClass";
// The window's sibling whose caption it keeps at Next or More, and which Enter presses.
inline constexpr int kNextButtonId = 7101;

// For dialog templates to name. The state must outlive the class's windows.
void RegisterItemDisplayClass(ItemResponseState& state);
gui::Reply ITEMDISPLAYPROC(ItemResponseState& state, gui::Msg& message);

enum class Layout { First, Again };
// Lays the display out, places its boxes or edits and scrolls to the top. A first layout makes the
// edits. Fails fatally.
Status LayoutItemDisplay(ItemResponseState& state, Layout layout);
void InvalidateItemDisplay(ItemResponseState& state);

// What a click or a letter does to a choice, with the alerts that refuse it.
void ToggleChoice(ItemResponseState& state, int index);
void SetChoiceState(ItemResponseState& state, int index, bool selected);

// The locations from `first` up to, but without, `end`.
struct ChoiceRange {
  int first = 0;
  int end = 0;
};
// Of one of the current item's groups, cut down to the locations that there are.
ChoiceRange GroupRange(const ItemResponseState& state, int group);
// The group of a location, which becomes the focus group; all locations without grouped choices.
ChoiceRange FindChoiceGroup(ItemResponseState& state, int index);

// The focus rectangle is drawn only while the window has the keyboard.
void SetChoiceFocus(ItemResponseState& state, int index, bool show);
// Past either end the keyboard goes to the neighbouring control.
void MoveChoiceFocus(ItemResponseState& state, gui::Direction direction, bool byGroup);
// Serves edits too.
void ScrollChoiceIntoView(ItemResponseState& state, int index);

}  // namespace krv
