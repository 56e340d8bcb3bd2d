// The messages between a TWin95Form that is an MDI child and its frame: the child tells the frame
// to show its caption's buttons while it is maximized and has no caption of its own, and to take
// them away again; the frame may tell a form to hide.
#include "simulation/controls/w95frm.h"

namespace halvorn {

using forms::WindowState;

void TWin95Form::Perform(gui::MessageId message) {
  if (message == WM_HIDEFORM) Hide();
}

void TWin95Form::TellFrame(gui::MessageId message) {
  if (mdiClient() && topForm() != this) topForm()->Perform(message);
}

void TWin95Form::WindowStateChanged() {
  UpdateFrame();
  TellFrame(windowState() == WindowState::Maximized ? WM_SHOWMDIBUTTONS : WM_HIDEMDIBUTTONS);
}

void TWin95Form::VisibleChanged() {
  if (visible()) return;
  sysMenu_.SetVisible(false);
  drag_.reset();
  if (windowState() == WindowState::Maximized) TellFrame(WM_HIDEMDIBUTTONS);
}

}  // namespace halvorn
