/*
 * Keeps the clock text on top of the screen while another program is active, and hides it once the
 * driver is active again. The window joins the tick list at WM_CREATE and leaves it at WM_DESTROY;
 * in between, each tick fits it to the text and redraws it. Showing and hiding follow from the
 * activation messages, which share two flags: whether a click is behind the activation, and
 * whether the driver is the active program.
 */
#include "driver/time/clock_popup.h"

#include "driver/shell/driver.h"
#include "driver/time/clock.h"
#include "driver/time/clock_panel.h"
#include "driver/time/time_text.h"
#include "engine/run/run_clock.h"
#include "platform/gui/application.h"

namespace krv {
namespace {

constexpr std::string_view kClockPopupClass = "KRVTimerClass";
constexpr gui::MessageId WM_HIDECLOCK = gui::UserMessage(1);
// Only holds until WM_CREATE, when FitTo gives the window its real size and leaves its right edge
// at the edge of the screen.
constexpr int kProvisionalSide = 10;

class ClockPopup {
 public:
  explicit ClockPopup(Driver& driver) : driver_(driver) {}

  gui::Reply TIMERWNDPROC(gui::Msg& message) {
    switch (message.id) {
      case gui::WM_CREATE:
        // Create has not returned yet, so driver.clockWindow is not set; the handle has to come
        // from the message.
        window_ = message.window;
        FitTo(FormatClockText(driver_));
        AddTickWindow(driver_, window_);
        break;
      case gui::WM_TIMER: Tick(); break;
      case gui::WM_PAINT: Paint(*message.As<gui::PaintEvent>().surface); break;
      case gui::WM_ACTIVATEAPP: OnDriverActivated(message.As<bool>()); break;
      case gui::WM_ACTIVATE: OnActivated(message.As<bool>()); break;
      // Comes before the activation that the click causes, so the handlers below can tell it from
      // other activations.
      case gui::WM_MOUSEACTIVATE: clicked_ = true; break;
      case gui::WM_MOVE:
      case gui::WM_SIZE: clicked_ = false; break;
      case gui::WM_LBUTTONDOWN: window_.StartDragging(); break;
      case WM_HIDECLOCK: window_.Hide(); break;
      // Closing the popup asks the main window to close; the popup itself stays for now.
      case gui::WM_CLOSE: driver_.mainWindow.Post(gui::WM_CLOSE); break;
      case gui::WM_DESTROY:
        RemoveTickWindow(driver_, window_);
        driver_.clockWindow = {};
        break;
      default: return gui::Reply::Default;
    }
    return gui::Reply::Handled;
  }

 private:
  gui::Rect TextRect() const { return window_.ClientRect().Grown(-kPanelInset, -kPanelInset); }

  // Keeps the top right corner where it is.
  void FitTo(std::string_view text) const {
    // Inset and border count on both sides. With a border of 1, text 60 wide needs a window 70
    // wide; if its right edge is at 800, the left one goes to 730.
    constexpr int kAround = 2 * (kPanelInset + gui::metric::kBorder);
    const gui::Size extent = MeasurePanelText(window_, text);
    const gui::Rect now = window_.Bounds();
    const gui::Rect wanted{now.right - extent.width - kAround, now.top, now.right,
                           now.top + extent.height + kAround};
    if (wanted == now) return;
    window_.Move(wanted);
    window_.Invalidate();
  }

  void Tick() const {
    // While hidden, the popup stays in the tick list but does no work.
    if (!window_.IsVisible()) return;
    const std::string text = FormatClockText(driver_);
    FitTo(text);
    gui::Surface surface = window_.GetSurface();
    DrawPanelText(surface, TextRect(), text, gui::TextFormat::Right);
  }

  void Paint(gui::Surface& surface) const {
    DrawPanelFrame(window_, surface);
    DrawPanelText(surface, TextRect(), FormatClockText(driver_));
  }

  void OnDriverActivated(bool active) {
    driverActive_ = active;
    // Reading the flag clears it, so one click counts for only one activation message, here or in
    // OnActivated.
    const bool clicked = std::exchange(clicked_, false);
    if (!active) {
      // Taking the activation here would pull the user out of the program just switched to.
      window_.ShowWithoutActivating();
    } else if (!clicked) {
      // Posted, so that the window hides only after the activation message has been dealt with.
      window_.Post(WM_HIDECLOCK);
    }
  }

  void OnActivated(bool active) {
    const bool clicked = std::exchange(clicked_, false);
    // An activation without a click is handed on to the main window or its last active popup,
    // where the user was working.
    if (active && !clicked) driver_.mainWindow.LastActivePopup().Activate();
    // Losing the activation within the driver hides the popup; losing it to another program must
    // not.
    if (!active && driverActive_) window_.Post(WM_HIDECLOCK);
    window_.Invalidate();
  }

  Driver& driver_;
  gui::Window window_;
  bool clicked_ = false;  // the activation under way comes from a click on the popup
  bool driverActive_ = true;
};

}  // namespace

void CreateClockWindow(Driver& driver) {
  if (driver.clockWindow || !driver.run.test.settings.clockPopup || !HasTimeLimit(driver.run)) {
    return;
  }
  const std::string title = sys::LoadString(Message::DriverTitle);
  driver.clockWindow =
      gui::Window::Create({.className = kClockPopupClass,
                           .text = title,
                           .styles = {gui::Style::Border, gui::Style::TopMost},
                           .bounds = gui::Rect::At({gui::ScreenSize().width - kProvisionalSide, 0},
                                                   {kProvisionalSide, kProvisionalSide}),
                           .procedure = [popup = ClockPopup(driver)](gui::Msg& message) mutable {
                             return popup.TIMERWNDPROC(message);
                           }});
}

}  // namespace krv
