/*
 * Keeps a dialog's main control filling the room above its buttons as the window is sized, and
 * hands it the focus. DisplayDialog adds a compiled display that it owns and lends to the control.
 * Its steps go in order: construct, Compile, FitToDisplay, ShowDisplay.
 */
#include "driver/screens/stretching_dialog.h"

#include <algorithm>

#include "driver/shell/window_layout.h"
#include "engine/dialogs/ermsg.h"
#include "render/display/display_compiler.h"

namespace krv {
namespace {

constexpr int kRoomBesideDisplayButtons = 16;
constexpr int kLeastDisplayDialogSize = 200;

}  // namespace

// The control's place in the template is the starting point: client_ records the size that goes
// with it, and Stretch works by differences from there. leastSize is computed from buttons, which
// must therefore stay declared before it.
StretchingDialog::StretchingDialog(gui::Window dialog, int contentId,
                                   std::initializer_list<int> buttonIds, int roomBesideButtons,
                                   int leastHeight)
    : window(dialog),
      content(dialog.Item(contentId)),
      buttons(ButtonRow::MeasureButtonRow(dialog, buttonIds)),
      leastSize{buttons.FullWidth(roomBesideButtons), leastHeight},
      client_(dialog.ClientRect().size()) {}

gui::Reply StretchingDialog::Handle(gui::Msg& message) {
  // A default-constructed object has no window yet and leaves messages alone.
  if (!window) return gui::Reply::Default;
  switch (message.id) {
    case gui::WM_SIZE: Stretch(message.As<gui::Size>()); break;
    case gui::WM_GETMINMAXINFO: message.As<gui::Size>() = leastSize; break;
    case gui::WM_ACTIVATE:
      if (message.As<bool>()) content.SetFocus();
      break;
    case gui::WM_SETFOCUS: content.SetFocus(); break;
    default: return gui::Reply::Default;
  }
  return gui::Reply::Handled;
}

void StretchingDialog::Stretch(gui::Size client) {
  // Going from 500 by 300 to 520 by 290 makes the control 20 wider and 10 lower. The new size is
  // then stored, or the next change would be counted twice.
  MoveControlBy(window, content, {},
                {client.width - client_.width, client.height - client_.height});
  client_ = client;
  buttons.LayoutButtonRow();
}

DisplayDialog::DisplayDialog(gui::Window dialog, int boxId, std::initializer_list<int> buttonIds)
    : StretchingDialog(dialog, boxId, buttonIds, kRoomBesideDisplayButtons,
                       kLeastDisplayDialogSize) {
  // Stands in when the button row yields no width.
  if (leastSize.width <= 0) leastSize.width = kLeastDisplayDialogSize;
  content.SetScrollRange(gui::Axis::Horizontal, 0, 0);
  content.SetScrollRange(gui::Axis::Vertical, 0, 0);
  content.SetFocus();
}

Status DisplayDialog::Compile(DisplayContext& context, ObjectHandle& object) {
  display_ = TRY(CompileDisplay(context, content, object, Expand::No));
  return {};
}

Status DisplayDialog::FitToDisplay(int* leastHeight) {
  gui::Surface surface = content.GetSurface();
  TRY(SizeDialogToDisplay(window, content, surface, *display_, leastHeight));

  // A small display must not squeeze the buttons.
  const gui::Rect bounds = window.Bounds();
  // A window of 150 by 260 with a least size of 220 by 200 becomes 220 by 260.
  const gui::Size size{std::max(bounds.width(), leastSize.width),
                       std::max(bounds.height(), leastSize.height)};
  if (size != bounds.size()) CenterWindow(window, size);
  return {};
}

void DisplayDialog::ShowDisplay() const {
  // The control gets a bare pointer; the record stays owned by display_.
  content.Send(WM_SETDISPLAY, SetDisplay{display_.get()});
}

gui::Reply DisplayDialog::Handle(gui::Msg& message) {
  // Takes the pointer back while the control still exists, so that it is not left with a record
  // that is about to be freed. Handle is not virtual, so it must be called on the DisplayDialog
  // itself for this to happen.
  if (message.id == gui::WM_DESTROY) content.Send(WM_SETDISPLAY, SetDisplay{});
  return StretchingDialog::Handle(message);
}

}  // namespace krv
