/*
 * Runs windows that each show one display and scroll it by its rounded cell. WM_SETDISPLAY hands
 * over the display, lays it out and sets the scroll ranges; without a display, messages other than
 * WM_GETDLGCODE get the default handling. A size change lays out again, and painting reuses the
 * width found then. The position is kept only in the scroll bars, from which Origin works out the
 * offset. Each window has its own ScrollBoxWindow, so boxes share no state.
 */
#include "render/windows/scroll_box.h"

#include <algorithm>

#include "render/display/display_painter.h"
#include "render/display/frames.h"
#include "render/windows/scrolling.h"
#include "render/windows/window_messages.h"

namespace krv {
namespace {

using gui::Axis;

constexpr int kFirstPosition = 1;

class ScrollBoxWindow {
 public:
  gui::Reply operator()(gui::Msg& message) {
    // The object is made before it knows its window; the methods below read it from here.
    window_ = message.window;
    if (message.id == WM_SETDISPLAY) return Show(message.As<SetDisplay>());
    if (message.id == gui::WM_GETDLGCODE) {
      message.payload = gui::WantedKeys(gui::WantedKey::Arrows);
      return gui::Reply::Handled;
    }
    if (!shown_.display) return gui::Reply::Default;

    switch (message.id) {
      case gui::WM_DESTROY: shown_ = {}; break;
      case gui::WM_SIZE: (void)SetScrollBoxRanges(); break;
      case gui::WM_SETFOCUS: DrawFrame(true); break;
      case gui::WM_KILLFOCUS: DrawFrame(false); break;
      case gui::WM_PAINT: Paint(message.As<gui::PaintEvent>()); break;
      case gui::WM_NCLBUTTONDOWN:
      // The default handling still follows, so a press on a scroll bar both takes the keyboard and
      // scrolls.
      case gui::WM_LBUTTONDOWN: window_.SetFocus(); return gui::Reply::Default;
      case gui::WM_KEYDOWN: TranslateScrollKey(message.As<gui::KeyEvent>()); break;
      case gui::WM_HSCROLL: Scroll(Axis::Horizontal, message.As<gui::ScrollEvent>()); break;
      case gui::WM_VSCROLL: Scroll(Axis::Vertical, message.As<gui::ScrollEvent>()); break;
      case WM_GETSCROLLORIGIN: message.payload = Origin(); break;
      default: return gui::Reply::Default;
    }
    return gui::Reply::Handled;
  }

 private:
  // At least 1 each way, because SetRange and Scroll divide by it.
  gui::Size Step() const {
    const auto [width, height] = shown_.display->roundedCell;
    return {std::max(1, width), std::max(1, height)};
  }
  gui::Point Origin() const { return ScrollOrigin(window_, Step()); }
  gui::Rect LayoutRect() const { return {0, 0, view_.width, kUnlimitedHeight}; }

  // An empty display is stored too, which cuts the box off from the old one. The reply is then
  // Refused, as after a failed layout.
  gui::Reply Show(const SetDisplay& display) {
    shown_ = display;
    window_.Invalidate();
    return shown_.display && SetScrollBoxRanges() ? gui::Reply::Handled : gui::Reply::Refused;
  }

  Result<gui::Rect> LayOut() {
    gui::Surface surface = window_.GetSurface();
    return TRY(PaintDisplay(*shown_.display, surface, {PaintFlag::Layout, LayoutRect()})).extent;
  }

  // Fails fatally.
  Status SetScrollBoxRanges() {
    // Measured from the outer bounds, so bars already showing do not change the result. Must be
    // set before LayOut, which takes its width from here.
    view_ = window_.Bounds().Grown(-gui::metric::kBorder, -gui::metric::kBorder).size();
    gui::Rect extent = TRY(LayOut());
    if (Overflows(extent, view_)) {
      // With bars the view is narrower, so the first extent no longer holds.
      view_ = WithoutScrollBars(view_);
      extent = TRY(LayOut());
    }
    SetRange(Axis::Horizontal, extent.right);
    SetRange(Axis::Vertical, extent.bottom);
    window_.Invalidate();
    return {};
  }

  // Positions start at 1. A content of 130, a view of 50 and a step of 15 give 80 / 15 + 1 = 6
  // steps, so positions 1 to 7; the last one is an offset of 90, enough to show the final 80.
  void SetRange(Axis axis, int content) {
    const int view = Along(axis, view_);
    const int step = Along(axis, Step());
    if (content <= view) return window_.SetScrollRange(axis, 0, 0);
    const int steps = (content - view) / step + 1;
    window_.SetScrollRange(axis, kFirstPosition, kFirstPosition + steps, view / step);
    window_.SetScrollPosition(axis, kFirstPosition);
  }

  // The sunken frame lies around the window, on its parent.
  void DrawFrame(bool focused) const {
    const DisplayElement* element = shown_.element;
    if (!element || !element->placed || element->As<ScrollBox>().style != BoxStyle::Sunken) return;
    gui::Surface surface = window_.Parent().GetSurface();
    // The parent may be scrolled itself, and the element's place is given in the parent's display
    // coordinates.
    surface.mapping.windowOrigin = ScrollOriginOf(window_.Parent());
    DrawButtonFrame(surface, *element, focused);
  }

  void Paint(const gui::PaintEvent& event) const {
    const gui::Point origin = Origin();
    event.surface->mapping.windowOrigin = origin;
    // A failure is fatal, and has been shown.
    (void)PaintDisplay(*shown_.display, *event.surface,
                       {PaintFlag::Paint, LayoutRect(), event.region.bounds().Moved(origin)});
  }

  void TranslateScrollKey(const gui::KeyEvent& key) {
    // These two are no scrolling keys; the parent gets them as the commands OK and Cancel.
    if (key.key == gui::Key::Enter || key.key == gui::Key::Escape) {
      const int id = key.key == gui::Key::Enter ? gui::kIdOk : gui::kIdCancel;
      window_.Parent().Send(gui::WM_COMMAND, gui::Command{id});
    } else if (const auto scroll = ScrollForKey(key)) {
      Scroll(scroll->axis, {scroll->action});
    }
  }

  void Scroll(Axis axis, gui::ScrollEvent event) {
    const int step = Along(axis, Step());
    // Pages by the full view, without keeping a line in sight.
    ScrollWindow(window_, axis, event, step, Along(axis, window_.ClientRect().size()) / step);
    window_.Update();
  }

  gui::Window window_;
  SetDisplay shown_;
  gui::Size view_;
};

}  // namespace

gui::WindowProcedure SCROLLDISPPROC() {
  return ScrollBoxWindow();
}

void RegisterScrollBoxClass() {
  gui::RegisterClass({.name = std::string(kScrollBoxClass), .makeProcedure = SCROLLDISPPROC});
}

bool ForwardScrollKey(gui::Window box, const gui::Msg& message) {
  if (!box || message.id != gui::WM_KEYDOWN) return false;
  const auto& key = message.As<gui::KeyEvent>();
  // ScrollForKey does not know Escape, so it is let through by name. Enter is not taken and stays
  // with the caller.
  if (key.key != gui::Key::Escape && !ScrollForKey(key)) return false;
  // The box's own procedure acts on the key before this returns.
  box.Send(gui::WM_KEYDOWN, key);
  return true;
}

}  // namespace krv
