// The room that a paragraph's borders take, and the drawing of its borders and shading.
#pragma once

#include "render/text/text_layout.h"

namespace krv {

// Consecutive paragraphs like that share one frame.
bool HasSameBorder(const TextParagraph& a, const TextParagraph& b);

// The height of the top or bottom border, spacing and shadow included; 0 without that side.
int BorderRoom(const ParagraphBorder& border, BorderSide side);

// With the borders at its sides.
gui::Rect GetParagraphRect(const TextParagraph& paragraph);

// Whether the paragraphs before and after one are in its frame.
struct FrameJoins {
  bool above = false;
  bool below = false;
};

void FillParagraphBackground(gui::Surface& surface, const TextParagraph& paragraph,
                             FrameJoins joins, gui::Color colour);
void DrawParagraphBorder(gui::Surface& surface, const TextParagraph& paragraph, FrameJoins joins,
                         gui::Color colour);

}  // namespace krv
