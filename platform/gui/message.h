// The messages that windows receive, each with the type of its payload.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "platform/gui/keys.h"
#include "platform/gui/surface.h"
#include "platform/gui/window.h"

namespace gui {

// A window's life. Refusing WM_CREATE fails its making. By default WM_CLOSE destroys a window and
// is Cancel to a dialog. WM_DESTROY comes before the children's, and may also be posted.
inline constexpr MessageId WM_CREATE{1};
inline constexpr MessageId WM_DESTROY{2};
inline constexpr MessageId WM_CLOSE{16};
inline constexpr MessageId WM_QUIT{18};  // int, the exit code; has no window
// Comes in place of WM_CREATE, when the controls exist. Unless the procedure sets the focus, the
// first tab stop gets it.
inline constexpr MessageId WM_INITDIALOG{272};

// These four are sent before the call that causes them returns.
inline constexpr MessageId WM_MOVE{3};
inline constexpr MessageId WM_SIZE{5};         // Size, of the client area; not at a window's making
inline constexpr MessageId WM_SHOWWINDOW{24};  // bool
inline constexpr MessageId WM_SETFOCUS{7};
inline constexpr MessageId WM_KILLFOCUS{8};
inline constexpr MessageId WM_ACTIVATE{6};       // bool: active and not minimised
inline constexpr MessageId WM_ACTIVATEAPP{28};   // bool; to every top-level window
inline constexpr MessageId WM_WININICHANGE{26};  // to every top-level window

// Questions: the procedure changes the payload.
inline constexpr MessageId WM_GETMINMAXINFO{36};  // Size, the least that the user may make it
inline constexpr MessageId WM_GETDLGCODE{135};    // WantedKeys
inline constexpr MessageId WM_SETCURSOR{32};      // Cursor; also asked of the parents, in turn
// Refusing it discards the click and leaves the window inactive.
inline constexpr MessageId WM_MOUSEACTIVATE{33};

// The background is already erased. A dialog gets it too, and draws beneath its controls.
inline constexpr MessageId WM_PAINT{15};     // PaintEvent
inline constexpr MessageId WM_DRAWITEM{43};  // DrawItemEvent, to the control's parent
inline constexpr MessageId WM_COMMAND{273};  // Command
inline constexpr MessageId WM_TIMER{275};    // int, the timer's id
inline constexpr MessageId WM_HSCROLL{276};  // ScrollEvent
inline constexpr MessageId WM_VSCROLL{277};  // ScrollEvent; the mouse wheel sends lines

// Keys wait in the queue for the window with the focus. A standard control acts on one only when it
// is dispatched to it, so a loop or a hook can divert or drop any key, Alt+key included.
inline constexpr MessageId WM_KEYDOWN{256};  // KeyEvent
inline constexpr MessageId WM_KEYUP{257};    // KeyEvent
inline constexpr MessageId WM_CHAR{258};     // KeyEvent; queued when a key that types is dispatched

// MouseEvent. A double click is a second WM_LBUTTONDOWN.
inline constexpr MessageId WM_MOUSEMOVE{512};
inline constexpr MessageId WM_LBUTTONDOWN{513};
inline constexpr MessageId WM_LBUTTONUP{514};
inline constexpr MessageId WM_NCLBUTTONDOWN{161};  // on the window's frame or scroll bars

// A program's own messages: `constexpr MessageId WM_DELIVERYSTEP = UserMessage(1000);`.
constexpr MessageId UserMessage(int number) {
  return MessageId{1024 + number};
}

struct Msg {
  Window window;
  MessageId id{};
  std::any payload;

  template <class Payload>
  Payload& As() {
    return std::any_cast<Payload&>(payload);
  }
  template <class Payload>
  const Payload& As() const {
    return std::any_cast<const Payload&>(payload);
  }
};

struct KeyEvent {
  Key key = Key::None;
  Modifiers modifiers;
  std::string text;  // what the key types, in the active code page
  std::any native;   // the toolkit's own event, for the control that acts on the key
};

struct MouseEvent {
  Point at;  // in client coordinates
  Modifiers modifiers;
  bool doubleClick = false;
};

struct PaintEvent {
  Surface* surface;  // clipped to the region
  Region region;
};

enum class Notification { Clicked, DoubleClicked, Changed, SelectionChanged, GotFocus, LostFocus };

// From a control to its parent, or from a menu. Edits also report changes that the program makes;
// other controls report only the user's.
struct Command {
  int id = 0;
  Notification notification = Notification::Clicked;
  Window control;
};

// The commands that Enter, without a default button, and Esc give a dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Always for the whole of a button or of a list's row, with the control's font set.
struct DrawItemEvent {
  int controlId = 0;
  int row = -1;
  intptr_t rowData = 0;
  Surface* surface = nullptr;
  Rect rect;
  bool selected = false;  // or pressed
  bool focused = false;
  bool disabled = false;
};

// The bar does not move by itself: the procedure calls SetScrollPosition. Dragging the thumb sends
// ThumbPosition all the way.
enum class ScrollAction { LineBack, LineForward, PageBack, PageForward, ThumbPosition, Start, End };
struct ScrollEvent {
  ScrollAction action;
  int thumb = 0;
};

// The keys that IsDialogMessage leaves to the focused control.
enum class WantedKey : uint8_t { Arrows = 1 << 0, Tab = 1 << 1, Characters = 1 << 2, All = 1 << 3 };
using WantedKeys = sys::Flags<WantedKey>;

}  // namespace gui
