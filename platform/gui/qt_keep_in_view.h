// Keeps windows in view, whatever the window manager's menus and keys do to them, and tells the
// window manager what it may do to them.
#pragma once

#include <functional>

class QWidget;

namespace gui {

// The top-level window, which is about to be shown, asks once to show on every desktop and never
// to be rolled up to its title bar: a window menu's "send to desktop" would take it, and a modal
// dialog's owner with it, off the screen, and "roll up" would hide a message and its button. One
// of a fixed size is not stretched to the screen either, and a modal one comes back when it is
// minimized or hidden. Afterwards it asks again only when it has left the desktop in view, or has
// been rolled up, stretched or minimized, since it was last seen in view: a window manager that
// keeps windows to one desktop, or moves them there on its own, is not asked the same again.
// Nothing happens off an X display.
void KeepInView(QWidget& window);

// The window, which draws its own frame, asks the window manager for no frame and offers it only
// moving and closing, and sizing when it is sizeable: no minimizing or maximizing.
// Needed again after each change of the toolkit's window flags.
void OfferOnlyMoveAndClose(QWidget& window, bool sizeable);

// Asks the window manager to show the window again, as it does a window that is first shown: it
// may have minimized or hidden it, against the window's hints.
void ShowAgain(QWidget& window);

// Calls the action, soon, whenever the window manager gives the keyboard to a window of the
// program that a modal window holds, as it does when the user clicks one: such a window takes no
// keys and no clicks, and the modal window may be out of sight. A modal window that is given the
// keyboard comes to the front by itself.
void OnHeldWindowActivated(std::function<void()> action);

}  // namespace gui
