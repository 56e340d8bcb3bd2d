// Marked-up text: lines of fixed cells with raised, lowered and underlined spans and answer blanks.
#pragma once

#include "render/display/flow.h"

namespace krv {

// From the flow's position, which it moves on. The lines before the resume line take no room.
Status LayoutMarkedUpText(const DisplayRecord& display, DisplayElement& element, Flow& flow,
                          ChoiceRecords* answers);

// Draws the lines from the resume line up to `endLine` that meet the update rectangle.
void DrawMarkedUpText(const DisplayRecord& display, const MarkedUpTextElement& text, size_t endLine,
                      gui::Surface& surface, const gui::Rect& update);

}  // namespace krv
