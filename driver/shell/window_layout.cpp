/*
 * Works out where windows go and how large they are, and draws the raised panel. The central
 * routine is SizeDialogToDisplay, which lays the display out without a final size, reads the
 * extent the text needs, and fits the dialog round it. Sizes are limited on both sides: from below
 * by what the dialog itself answers, from above by the screen.
 */
#include "driver/shell/window_layout.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "render/display/display_painter.h"

namespace krv {
namespace {

constexpr gui::Size kPageSize{640, 480};
constexpr int kDisplayBorders = 2;
constexpr int kLeastDisplayHeight = 20;

// Asks the dialog itself. The question starts with an empty size, so a dialog that leaves it alone
// sets no lower limit.
int LeastWidth(gui::Window dialog) {
  gui::Msg question{dialog, gui::WM_GETMINMAXINFO, gui::Size{}};
  dialog.Send(question);
  return question.As<gui::Size>().width;
}

// Keeps the upper left corner unless the window would pass the right or bottom edge. On a screen
// 800 wide, a window at 500 that wants 400 moves to 400.
void ResizeOnScreen(gui::Window window, gui::Size wanted) {
  const gui::Size screen = gui::ScreenSize();
  const gui::Size size{std::min(wanted.width, screen.width),
                       std::min(wanted.height, screen.height)};
  const gui::Point corner = window.Bounds().topLeft();
  window.Move(gui::Rect::At({std::min(corner.x, screen.width - size.width),
                             std::min(corner.y, screen.height - size.height)},
                            size));
}

void DrawEdge(gui::Surface& surface, gui::Color color, std::initializer_list<gui::Point> points) {
  surface.pen = {color};
  surface.Polyline(points);
}

}  // namespace

void PlaceFullScreenWindow(gui::Window window, WindowFrame frame) {
  const int border = frame == WindowFrame::Dialog ? gui::metric::kDialogFrame + 2 : 1;
  const gui::Size screen = gui::ScreenSize();
  const bool larger = screen.width > kPageSize.width || screen.height > kPageSize.height;
  const gui::Size size = larger ? kPageSize : screen;
  const gui::Point corner{(screen.width - size.width) / 2, (screen.height - size.height) / 2};
  // The border is added outside the page. On a 1024 x 768 screen the page starts at 192, 144 and a
  // thin frame one pixel further out; on a 640 x 480 screen the frame falls off the edge.
  window.Move(gui::Rect::At(corner, size).Grown(border, border));
}

// The control's bounds are taken on the screen and turned into the dialog's client coordinates,
// which a child window is moved in.
void MoveControlBy(gui::Window dialog, gui::Window control, gui::Point offset, gui::Size growth) {
  const gui::Rect bounds = control.ScreenBounds();
  control.Move(gui::Rect::At(dialog.ScreenToClient(bounds.topLeft()) + offset,
                             {bounds.width() + growth.width, bounds.height() + growth.height}));
}

Status SizeDialogToDisplay(gui::Window dialog, gui::Window control, gui::Surface& surface,
                           DisplayRecord& display, int* minimumHeight) {
  if (display.windowSizing != WindowSizing::Unchanged) {
    // The display decides its own place here, and minimumHeight is left as the caller set it.
    PlaceDisplayWindow(dialog, display);
    return {};
  }
  gui::Size room = control.Bounds().size();
  // What the dialog needs around the control, such as its borders and buttons. It is measured
  // before anything moves and counts as constant.
  const gui::Size frame{dialog.Bounds().width() - room.width,
                        dialog.Bounds().height() - room.height};
  if (minimumHeight) *minimumHeight = gui::metric::kScrollBar + frame.height + kLeastDisplayHeight;

  if (display.contentWidth > 0) {
    // With a margin of 10, a content width of 300, a least dialog width of 400 and a frame of 40,
    // the room is max(320, 360) = 360. Without a content width the control keeps its present
    // width.
    const int wanted =
        std::max(2 * display.margin + display.contentWidth, LeastWidth(dialog) - frame.width);
    room.width = std::min(wanted, gui::ScreenSize().width - frame.width - kDisplayBorders);
  }
  // The layout must come before the resizing, since the height follows from how the text breaks in
  // this width.
  const PaintOutcome laidOut =
      TRY(PaintDisplay(display, surface, {PaintFlag::Layout, gui::Rect::At({}, room)}));
  // However short the text, the buttons must not cover each other.
  const int width = frame.width + laidOut.extent.right + kDisplayBorders;
  ResizeOnScreen(dialog, {std::max(width, LeastWidth(dialog)),
                          frame.height + laidOut.extent.bottom + kDisplayBorders});
  return {};
}

void DrawFrame3D(gui::Surface& surface, const gui::Rect& rect) {
  using namespace gui::system_color;
  // Holds the surface's state while the pen and brush change below.
  const auto saved = surface.Save();
  surface.pen = {kWindowFrame};
  surface.brush = {kButtonFace};
  surface.Rectangle(rect);

  const auto [l, t, r, b] = rect;
  // clang-format off
  DrawEdge(surface, kButtonHighlight, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1},
                                       {r - 3, t + 2}, {l + 2, t + 2}, {l + 2, b - 2}});
  // Light on the lower right and, further down, shadow on the upper left reverse the outer edge,
  // which makes this one look sunken. Each line runs out along one row of pixels and back along
  // the next, so an edge is two pixels thick.
  DrawEdge(surface, kButtonHighlight, {{l + 12, b - 12}, {r - 12, b - 12}, {r - 12, t + 12},
                                       {r - 13, t + 13}, {r - 13, b - 13}, {l + 12, b - 13}});
  DrawEdge(surface, kButtonShadow, {{l + 2, b - 2}, {r - 2, b - 2}, {r - 2, t + 2},
                                    {r - 3, t + 3}, {r - 3, b - 3}, {l + 2, b - 3}});
  DrawEdge(surface, kButtonShadow, {{l + 11, b - 12}, {l + 11, t + 11}, {r - 12, t + 11},
                                    {r - 13, t + 12}, {l + 12, t + 12}, {l + 12, b - 12}});
  // clang-format on
}

}  // namespace krv
