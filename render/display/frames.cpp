#include "render/display/frames.h"

#include "render/display/display_record.h"

namespace krv {
namespace {

namespace colours = gui::system_color;
constexpr int kBand = gui::metric::kDialogFrame;

// The two colours meet on the diagonals of the corners.
void DrawBevel(gui::Surface& surface, gui::Rect rect, gui::Color topLeft, gui::Color bottomRight) {
  for (int ring = 0; ring < kBand; ++ring, rect = rect.Grown(-1, -1)) {
    surface.Frame(rect, bottomRight);
    surface.Fill(gui::Rect::At(rect.topLeft(), {rect.width() - 1, 1}), topLeft);
    surface.Fill(gui::Rect::At(rect.topLeft(), {1, rect.height() - 1}), topLeft);
  }
}

}  // namespace

void DrawButtonFrame(gui::Surface& surface, const DisplayElement& element, bool focused) {
  DrawBevel(surface, element.rect, colours::kButtonShadow, colours::kButtonHighlight);
  surface.Frame(element.rect, gui::kBlack);
  // On the band's innermost ring, which the box's window leaves uncovered.
  if (focused) surface.FocusRect(element.rect.Grown(1 - kBand, 1 - kBand));
}

void DrawAreaFrame(gui::Surface& surface, const DisplayElement& element) {
  DrawBevel(surface, element.rect.Grown(-1, -1), colours::kButtonFace, colours::kButtonShadow);
  surface.Frame(element.rect, gui::kBlack);
}

}  // namespace krv
