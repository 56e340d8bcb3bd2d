// How a TWin95Form draws its frame and its caption with the title and buttons.
#include "simulation/controls/w95frm.h"

#include "simulation/controls/w95frm_metrics.h"

namespace halvorn {

using forms::WindowState;
using namespace w95frm;
using Part = TWin95Form::Part;

void TWin95Form::Paint(gui::Surface& surface) {
  if (CaptionHeight() == 0) return;
  PaintFrame(surface);
  PaintCaption(surface);
}

// The silver band between these lines is the form's own background.
void TWin95Form::PaintFrame(gui::Surface& surface) const {
  const auto [w, h] = size();
  surface.Fill({w - 2, 1, w - 1, h - 1}, gui::kGray);
  surface.Fill({1, h - 2, w - 1, h - 1}, gui::kGray);
  surface.Fill({w - 1, 0, w, h}, gui::kBlack);
  surface.Fill({0, h - 1, w, h}, gui::kBlack);
  surface.Fill({1, 1, 2, h - 3}, gui::kWhite);
  surface.Fill({1, 1, w - 3, 2}, gui::kWhite);
}

void TWin95Form::PaintCaption(gui::Surface& surface) const {
  gui::Rect bar = PartRect(Part::Caption);
  --bar.bottom;  // a line of the background parts it from the client area
  surface.Fill(bar, gui::system_color::kActiveCaption);

  int titleEnd = bar.right;
  const bool isIcon = windowState() == WindowState::Minimized;
  const std::pair<Part, std::string> buttons[] = {
      {Part::Minimize, isIcon ? "MAXED" : "MIN"},
      {Part::Maximize, windowState() == WindowState::Maximized ? "MAXED" : "MAXIM"},
      {Part::Close, "CLOSE"}};
  for (const auto& [part, picture] : buttons) {
    const gui::Rect rect = PartRect(part);
    if (rect.empty()) continue;
    const bool pushed = part == tracked_ && trackedInside_;
    surface.DrawBitmap(gui::Bitmap::Load(pushed ? picture + "PUSHED" : picture), rect.topLeft());
    titleEnd = std::min(titleEnd, rect.left - 2);
  }
  if (icons_.Has(BorderIcon::SystemMenu)) {
    surface.DrawBitmap(gui::Bitmap::Load("SYSTEM"), bar.topLeft() + gui::Point{2, 1});
  }

  surface.font = CaptionFont();
  surface.textColor = gui::system_color::kCaptionText;
  using enum gui::TextFormat;
  surface.DrawText({bar.left + kTitleIndent, bar.top, titleEnd, bar.bottom}, caption(),
                   {VerticalCenter, SingleLine, NoPrefix});
}

}  // namespace halvorn
