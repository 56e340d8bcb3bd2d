// A TWin95Form's frame: which border and buttons it has, how much room they take, and closing.
#include "simulation/controls/w95frm.h"

#include "simulation/controls/w95frm_metrics.h"

namespace halvorn {

using forms::BorderStyle;
using forms::WindowState;
using namespace w95frm;

const gui::Font& w95frm::CaptionFont() {
  static const gui::Font font{
      .height = 6 - kCaptionHeight, .weight = gui::Font::kBold, .family = gui::FontFamily::Swiss};
  return font;
}

TWin95Form::TWin95Form(std::string_view caption, BorderStyle border) : Form(caption, border) {
  TWin95Form::SetBorderStyle(border);
}

void TWin95Form::SetBorderStyle(BorderStyle border) {
  using enum BorderIcon;
  icons_ =
      border == BorderStyle::Sizeable ? BorderIcons{SystemMenu, Minimize, Maximize} : SystemMenu;
  Form::SetBorderStyle(border);
  UpdateFrame();
}

void TWin95Form::SetBorderIcons(BorderIcons icons) {
  icons_ = icons;
  Invalidate();
}

int TWin95Form::CaptionHeight() const {
  const bool fillsFrame = mdiClient() && windowState() == WindowState::Maximized;
  return fillsFrame || borderStyle() == BorderStyle::None ? 0 : kCaptionHeight;
}

int TWin95Form::FrameWidth() const {
  if (CaptionHeight() == 0) return 0;
  return borderStyle() == BorderStyle::Dialog ? kDialogFrameWidth : kFrameWidth;
}

void TWin95Form::UpdateFrame() {
  SetOwnFrame(FrameWidth(), FrameWidth() + CaptionHeight(), FrameWidth(), FrameWidth());
}

int TWin95Form::WidthForCaption() const {
  gui::Surface measure = gui::Surface::InMemory();
  measure.font = CaptionFont();
  return kTitleIndent + measure.TextWidth(caption()) + 2 * (kCaptionHeight + FrameWidth());
}

void TWin95Form::CloseByUser() {
  ExternalCall = false;
  Close();
}

void TWin95Form::CloseRequested() {
  CloseByUser();
}

bool TWin95Form::CloseQuery() {
  bool canClose = true;
  forms::Fire(OnQueryClose, std::exchange(ExternalCall, true), canClose);
  return canClose;
}

}  // namespace halvorn
