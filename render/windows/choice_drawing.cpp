/*
 * Draws choice boxes and the focus rectangle straight from ItemResponseState, in the display's
 * coordinates. RedrawChoice gets its own surface through ContentSurface, while the other drawing
 * functions use the one they are given.
 */
#include "render/windows/choice_drawing.h"

namespace krv {

gui::Surface ContentSurface(const ItemResponseState& state) {
  gui::Surface surface = state.displayWindow.GetSurface();
  // Shifts the origin by the scrolled distance: with a scroll origin of y 40, a box at y 100
  // appears at y 60 of the window.
  surface.mapping.windowOrigin = state.scrollOrigin;
  return surface;
}

void DrawChoiceState(const ItemResponseState& state, gui::Surface& surface, int index) {
  const ChoiceBox& box = state.boxes[index];
  const auto saved = surface.Save();
  surface.textColor = state.records[index].textColour;
  surface.backgroundColor = state.records[index].fieldColour;
  const auto shape =
      TakesSeveralChoices(state.answerType) ? gui::ChoiceShape::Square : gui::ChoiceShape::Round;
  // A held box looks pressed just while pressedInside is set, so it springs back when that is
  // cleared though pressedIndex still names it.
  surface.ChoiceBox(box.rect.topLeft(), shape, box.selected,
                    state.pressedIndex == index && state.pressedInside);
}

void RedrawChoice(const ItemResponseState& state, int index) {
  if (!state.painted || !state.IsLocation(index)) return;
  gui::Surface surface = ContentSurface(state);
  DrawChoiceState(state, surface, index);
}

void DrawChoiceFocus(const ItemResponseState& state, gui::Surface& surface) {
  if (!state.painted || !state.IsLocation(state.focusIndex)) return;
  const gui::Rect& box = state.boxes[state.focusIndex].rect;
  surface.FocusRect({box.left - 2, box.top - 2, box.right + 1, box.bottom + 2});
}

}  // namespace krv
