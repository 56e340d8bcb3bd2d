/*
 * Measures and draws the framed, single-line text panel on white; the callers decide where the
 * text goes.
 */
#include "driver/time/clock_panel.h"

namespace krv {

gui::Size MeasurePanelText(gui::Window panel, std::string_view text) {
  const gui::Surface surface = panel.GetSurface();
  return {surface.TextWidth(text), surface.Metrics().height};
}

void DrawPanelFrame(gui::Window panel, gui::Surface& surface) {
  constexpr int kFrameWidth = 2;
  const auto saved = surface.Save();
  // InsideFrame keeps the full width of the line within the client area, where it would otherwise
  // be half cut off.
  surface.pen = {gui::system_color::kActiveCaption, kFrameWidth, gui::PenStyle::InsideFrame};
  surface.brush = gui::kNoBrush;
  surface.Rectangle(panel.ClientRect());
}

void DrawPanelText(gui::Surface& surface, const gui::Rect& rect, std::string_view text,
                   gui::TextFormats alignment) {
  surface.Fill(rect, gui::kWhite);
  // NoPrefix draws an ampersand as it stands instead of underlining the next character.
  surface.DrawText(rect, text, alignment | gui::TextFormat::SingleLine | gui::TextFormat::NoPrefix);
}

}  // namespace krv
