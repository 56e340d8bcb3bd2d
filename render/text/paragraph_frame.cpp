/*
 * Computes the room a paragraph's borders take, and paints its shading and bars. SideReach is the
 * shared measure: BorderRoom and GetParagraphRect reserve space by it and DrawParagraphBorder
 * finds the bars again by it, so a change there moves both. Shading has to be painted before the
 * borders, because the first line's fill starts at the frame's outer top edge and would cover a
 * top bar.
 */
#include "render/text/paragraph_frame.h"

namespace krv {
namespace {

using enum BorderSide;

// Widens the bordered ones of its left and right sides.
gui::Rect Widened(gui::Rect rect, const ParagraphBorder& border, int by) {
  if (border.HasSide(Left)) rect.left -= by;
  if (border.HasSide(Right)) rect.right += by;
  return rect;
}

// From the text to the outer edge of a border at its side: a double border's inner bar lies at the
// spacing from the text, a width of gap outside it, then the outer bar.
int SideReach(const ParagraphBorder& border) {
  // With spacing 4 and width 2, a single border reaches 6 and a double one 10: inner bar 4 to 6,
  // gap 6 to 8, outer bar 8 to 10.
  return border.spacing + border.width * (border.style == BorderStyle::Double ? 3 : 1);
}

struct FrameLines {
  bool left, top, right, bottom;
};

void FillBorderRect(gui::Surface& surface, const gui::Rect& frame, FrameLines lines, int width,
                    gui::Color colour) {
  const auto [left, top, right, bottom] = frame;
  if (lines.top) surface.Fill({left, top, right, top + width}, colour);
  if (lines.bottom) surface.Fill({left, bottom - width, right, bottom}, colour);
  if (lines.left) surface.Fill({left, top, left + width, bottom}, colour);
  if (lines.right) surface.Fill({right - width, top, right, bottom}, colour);
}

void DrawShadow(gui::Surface& surface, const gui::Rect& frame, FrameLines lines, int width) {
  const auto [left, top, right, bottom] = frame;
  if (lines.bottom) {
    surface.Fill({left + width, bottom, right + (lines.right ? width : 0), bottom + width},
                 gui::kBlack);
  }
  if (lines.right) {
    // Without a top bar the strip starts at the frame's top, so it runs on unbroken from the
    // paragraph above. The bottom strip covers the corner.
    surface.Fill({right, top + (lines.top ? width : 0), right + width, bottom}, gui::kBlack);
  }
}

}  // namespace

bool HasSameBorder(const TextParagraph& a, const TextParagraph& b) {
  return a.rect.left == b.rect.left && a.rect.right == b.rect.right && a.shading == b.shading &&
         a.border == b.border;
}

int BorderRoom(const ParagraphBorder& border, BorderSide side) {
  if (!border.HasSide(side)) return 0;
  const int shadow = side == Bottom && border.sides.Has(Shadow) ? border.width : 0;
  return SideReach(border) + shadow;
}

gui::Rect GetParagraphRect(const TextParagraph& paragraph) {
  const ParagraphBorder& border = paragraph.border;
  gui::Rect rect = Widened(paragraph.rect, border, SideReach(border));
  // The bottom shadow needs nothing here: BorderRoom already put it into the paragraph's rect.
  if (border.HasSide(Right) && border.sides.Has(Shadow)) rect.right += border.width;
  return rect;
}

void FillParagraphBackground(gui::Surface& surface, const TextParagraph& paragraph,
                             FrameJoins joins, gui::Color colour) {
  const ParagraphBorder& border = paragraph.border;
  // A joined paragraph fills its space after, leaving no stripe before the next; otherwise the
  // fill stops where the bottom border's innermost bar begins.
  const int below = joins.below              ? paragraph.spaceAfter
                    : border.HasSide(Bottom) ? border.spacing
                                             : 0;
  for (const TextLine& line : paragraph.lines) {
    gui::Rect band = line.band;
    if (&line == &paragraph.lines.front()) {
      band.top = paragraph.rect.top + (joins.above ? 0 : paragraph.spaceBefore);
    }
    if (&line == &paragraph.lines.back()) band.bottom += below;
    surface.Fill(Widened(band, border, border.spacing), colour);
  }
}

void DrawParagraphBorder(gui::Surface& surface, const TextParagraph& paragraph, FrameJoins joins,
                         gui::Color colour) {
  const ParagraphBorder& border = paragraph.border;
  const int width = border.width;
  const bool between = border.sides.Has(Between);
  const FrameLines lines{
      .left = border.HasSide(Left),
      .top = border.HasSide(Top) && (!joins.above || between),
      .right = border.HasSide(Right),
      .bottom = border.HasSide(Bottom) && (!joins.below || between),
  };

  gui::Rect frame = Widened(paragraph.rect, border, SideReach(border));
  if (!joins.above) frame.top += paragraph.spaceBefore;
  // Undoes what layout added below the text. With spacing 4, width 2, a shadow, space after 10 and
  // a last band ending at 100, the rect ends at 118; this gives 108, and the shadow's step 106,
  // the bar's outer edge.
  if (!joins.below || lines.bottom) frame.bottom -= paragraph.spaceAfter;
  if (border.sides.Has(Shadow)) {
    if (lines.bottom) frame.bottom -= width;
    DrawShadow(surface, frame, lines, width);
  }
  FillBorderRect(surface, frame, lines, width, colour);

  if (border.style != BorderStyle::Double) return;
  gui::Rect inner = Widened(frame, border, -2 * width);
  // Only a drawn bar moves the inner frame in; elsewhere the inner side bars continue into the
  // joined paragraph.
  if (lines.top) inner.top += 2 * width;
  if (lines.bottom) inner.bottom -= 2 * width;
  FillBorderRect(surface, inner, lines, width, colour);
}

}  // namespace krv
