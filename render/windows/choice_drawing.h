// Draws the boxes of choices and the focus rectangle on the item display window.
#pragma once

#include "render/windows/item_response_state.h"

namespace krv {

// The window's, in the display's coordinates.
gui::Surface ContentSurface(const ItemResponseState& state);

// Pressed while the mouse holds it down.
void DrawChoiceState(const ItemResponseState& state, gui::Surface& surface, int index);
// At once, unless the window has yet to paint.
void RedrawChoice(const ItemResponseState& state, int index);
// Around the focused box. Drawing it again takes it away.
void DrawChoiceFocus(const ItemResponseState& state, gui::Surface& surface);

}  // namespace krv
