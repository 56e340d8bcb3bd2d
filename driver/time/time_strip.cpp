/*
 * Shows the clock text in a framed strip with an owner-drawn clock button at its right. Creation
 * measures the text, lays out both parts, writes the size back to the display element and joins
 * the tick list; painting and ticks then reuse that layout. A click on the button runs the time
 * dialog. The button's messages come to the strip as its parent, which also passes focus and
 * visibility on to it.
 */
#include "driver/time/time_strip.h"

#include <algorithm>

#include "driver/shell/driver.h"
#include "driver/time/clock.h"
#include "driver/time/clock_face.h"
#include "driver/time/clock_panel.h"
#include "driver/time/time_dialogs.h"
#include "driver/time/time_text.h"

namespace krv {
namespace {

// Between the text, the button and the edges of the strip.
constexpr int kGap = 5;

class TimeStrip {
 public:
  TimeStrip(Driver& driver, DisplayElement& element) : driver_(driver), element_(element) {}

  gui::Reply TIMEREMAININGWNDPROC(gui::Msg& message) {
    const gui::Window strip = message.window;
    switch (message.id) {
      // Without its button the strip is of no use, so the creation of the whole window is refused.
      case gui::WM_CREATE: return Create(strip) ? gui::Reply::Handled : gui::Reply::Refused;
      case gui::WM_PAINT: Paint(strip, *message.As<gui::PaintEvent>().surface); break;
      case gui::WM_TIMER: Tick(strip); break;
      case gui::WM_DRAWITEM: DrawButton(message.As<gui::DrawItemEvent>()); break;
      case gui::WM_COMMAND: OnCommand(strip, message.As<gui::Command>()); break;
      // The strip has nothing to operate but its button, so the focus goes straight there.
      case gui::WM_SETFOCUS: GetClockButton(strip).SetFocus(); break;
      case gui::WM_SHOWWINDOW: GetClockButton(strip).Show(message.As<bool>()); break;
      case gui::WM_DESTROY: RemoveTickWindow(driver_, strip); break;
      default: return gui::Reply::Default;
    }
    return gui::Reply::Handled;
  }

 private:
  bool Create(gui::Window strip) {
    // Measured once only: textRect_ keeps this width however the text changes later.
    const gui::Size text = MeasurePanelText(strip, FormatClockText(driver_));
    const gui::Size button = ClockButtonSize(driver_);
    textRect_ = gui::Rect::At({kPanelInset, kPanelInset}, {text.width + 1, text.height + 1});
    const gui::Rect buttonRect = gui::Rect::At({kPanelInset + text.width + kGap, kGap}, button);
    // Text of 60 by 16 and a button of 34 by 34: the button runs from 4 + 60 + 5 = 69 to 103,
    // which makes the strip 108 wide and 34 + 10 = 44 high.
    element_.size = {buttonRect.right + kGap, std::max(text.height, button.height) + 2 * kGap};
    strip.Move(gui::Rect::At(strip.Bounds().topLeft(), element_.size));

    if (!gui::Window::Create({.className = sys::kButtonClass,
                              .styles = {gui::Style::Child, gui::Style::OwnerDraw},
                              .bounds = buttonRect,
                              .parent = strip,
                              .controlId = kClockButton})) {
      return false;
    }
    // Comes last, so that a strip refused for want of a button has never joined the list.
    AddTickWindow(driver_, strip);
    return true;
  }

  void Paint(gui::Window strip, gui::Surface& surface) const {
    // The frame leaves the inside alone, and the text then fills only its own rectangle, inset
    // from the frame.
    DrawPanelFrame(strip, surface);
    DrawPanelText(surface, textRect_, FormatClockText(driver_));
  }

  void Tick(gui::Window strip) const {
    gui::Surface surface = strip.GetSurface();
    DrawPanelText(surface, textRect_, FormatClockText(driver_));
  }

  void DrawButton(const gui::DrawItemEvent& item) {
    if (const Status drawn = DrawClockButton(driver_, item, lastMinute_); !drawn) {
      ShowFailure(drawn.error());
    }
  }

  void OnCommand(gui::Window strip, const gui::Command& command) const {
    // A button reports more than clicks, such as changes of focus, and those must not open the
    // dialog.
    if (command.id != kClockButton || command.notification != gui::Notification::Clicked) return;
    // An open item dialog has to be the owner, so that it is the window disabled while the time
    // dialog runs.
    const gui::Window owner = driver_.itemDialog ? driver_.itemDialog : strip.TopLevel();
    if (const Status shown = ShowTimeDialog(driver_, owner); !shown) ShowFailure(shown.error());
  }

  Driver& driver_;
  // Held by reference and written during creation, so the element must still exist then.
  DisplayElement& element_;
  gui::Rect textRect_;
  int lastMinute_ = kNoMinuteDrawn;
};

}  // namespace

// Each call makes a strip with its own layout and last minute. They live inside the returned
// procedure, which is mutable because messages change them.
gui::WindowProcedure MakeTimeStripProcedure(Driver& driver, DisplayElement& element) {
  return [strip = TimeStrip(driver, element)](gui::Msg& message) mutable {
    return strip.TIMEREMAININGWNDPROC(message);
  };
}

}  // namespace krv
