// Windows: handles to them, their procedures and their classes.
#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/surface.h"
#include "platform/system/dialog_template.h"

namespace gui {

using sys::Style;
using sys::Styles;

enum class MessageId : int {};
struct Msg;

// Default: the window goes on to do what it does without a procedure.
enum class Reply { Default, Handled, Refused };

// Holds the window's state, usually by capturing an object. It is kept alive until its last call
// has returned, even when that call destroys the window.
using WindowProcedure = std::function<Reply(Msg&)>;

enum class Cursor { Arrow, Wait, Text, Cross };
enum class Axis { Horizontal, Vertical };

struct WindowClass {
  std::string name;  // matches in any case
  // For the controls that a template names by class. Others bring their own procedure.
  std::function<WindowProcedure()> makeProcedure;
  Color background = system_color::kWindow;
  std::string icon;  // a picture resource
};
// Replaces any class of that name.
void RegisterClass(WindowClass windowClass);

// The sizes of what the layer draws around a client area.
namespace metric {
inline constexpr int kBorder = 1;
inline constexpr int kDialogFrame = 3;
inline constexpr int kSizingFrame = 4;
inline constexpr int kCaptionHeight = 19;
inline constexpr int kScrollBar = 16;
}  // namespace metric

struct WindowOptions;

// A handle: copying it copies no window, and it does not keep one alive. Once the window is gone,
// the handle tests false, commands do nothing and questions give empty answers.
class Window {
 public:
  Window() = default;
  explicit Window(uint32_t id) : id_(id) {}
  // Empty when the parent is gone or the procedure refuses. A class need not be registered.
  static Window Create(WindowOptions options);
  // Takes its children and the windows that it owns with it.
  void Destroy() const;

  explicit operator bool() const;
  bool operator==(const Window&) const = default;
  uint32_t id() const { return id_; }

  // Calls the procedure now. The payload comes back in the message.
  Reply Send(Msg& message) const;
  Reply Send(MessageId id, std::any payload = {}) const;
  void Post(MessageId id, std::any payload = {}) const;
  // Puts a procedure in front of the present one, which gets what the new one leaves to Default.
  void Subclass(WindowProcedure procedure) const;

  Window Parent() const;  // the owner, for a top-level window
  Window TopLevel() const;
  Window Item(int controlId) const;
  std::vector<Window> Children() const;  // in tab order
  // The newest shown window among those that it owns, however indirectly; else itself.
  Window LastActivePopup() const;
  int ControlId() const;
  std::string ClassName() const;
  Styles GetStyles() const;
  // For the styles that may change: TabStop, DefaultButton, ReadOnly, TopMost.
  void SetStyle(Style style, bool on) const;

  // An edit's line breaks are CR LF.
  std::string Text() const;
  void SetText(std::string_view text) const;
  Font GetFont() const;
  void SetFont(const Font& font) const;
  // Of a standard control.
  void SetColors(Color text, Color background) const;
  // Of an icon control; of a top-level window, its icon.
  void SetPicture(const Bitmap& picture) const;
  void SetCursor(const Bitmap& picture, Point hotSpot) const;

  // With the frame: in the parent's client coordinates, or the screen's for a top-level window.
  Rect Bounds() const;
  Rect ScreenBounds() const;
  // From 0, 0, without the frame and the scroll bars.
  Rect ClientRect() const;
  Point ClientToScreen(Point point) const;
  Point ScreenToClient(Point point) const;
  void Move(const Rect& bounds) const;

  // Showing a top-level window restores and activates it.
  void Show(bool shown = true) const;
  void ShowWithoutActivating() const;
  void Hide() const { Show(false); }
  void Minimize() const;
  bool IsVisible() const;
  bool IsMinimized() const;
  // A disabled top-level window takes no input but does not look grey.
  void Enable(bool enabled = true) const;
  bool IsEnabled() const;
  // Raises its top-level window and gives that the keyboard.
  void Activate() const;
  void SetFocus() const;
  // The mouse is this window's until ReleaseCapture.
  void SetCapture() const;
  // From WM_LBUTTONDOWN: its top-level window follows the mouse, as if held by the caption.
  void StartDragging() const;

  // WM_PAINT follows when the queue is empty, or at Update.
  void Invalidate() const;
  void Invalidate(const Region& region) const;
  // Paints what is invalid, children too, and shows it now.
  void Update() const;
  // On the client area, with the window's font. A standard control's only measures text.
  Surface GetSurface() const;
  // Moves the picture and the children, and invalidates what is uncovered.
  void Scroll(Point by) const;

  // A bar shows while its maximum is above its minimum. That changes the client area but sends no
  // WM_SIZE.
  void SetScrollRange(Axis axis, int minimum, int maximum, int page = 1) const;
  std::pair<int, int> ScrollRange(Axis axis) const;
  void SetScrollPosition(Axis axis, int position) const;
  int ScrollPosition(Axis axis) const;

  // Timers follow sys::TickCount, come when the queue is empty, and never pile up.
  void SetTimer(int id, std::chrono::milliseconds interval) const;
  void KillTimer(int id) const;

 private:
  uint32_t id_ = 0;
};

struct WindowOptions {
  std::string_view className;
  std::string_view text;
  Styles styles;
  Rect bounds;
  Window parent;  // without Style::Child, the owner
  int controlId = 0;
  WindowProcedure procedure;
};

// Destroys its window when it ends.
class OwnedWindow : public Window {
 public:
  OwnedWindow(Window window = {}) : Window(window) {}
  OwnedWindow(OwnedWindow&& other) noexcept : Window(std::exchange<Window>(other, {})) {}
  OwnedWindow& operator=(OwnedWindow&& other) noexcept {
    const Window previous = std::exchange<Window>(*this, std::exchange<Window>(other, {}));
    previous.Destroy();
    return *this;
  }
  ~OwnedWindow() { Destroy(); }
};

// Of this program. They follow its own calls at once, without waiting for the window manager.
Window FocusWindow();
Window ActiveWindow();
std::vector<Window> TopLevelWindows();  // topmost first
void ReleaseCapture();

}  // namespace gui
