// Keeps windows in view, whatever the window manager's menus and keys do to them.
#pragma once

class QWidget;

namespace gui {

// The top-level window, which is about to be shown, shows on every desktop, goes back to every
// desktop whenever the window manager is asked to put it on one alone, and unrolls whenever it is
// rolled up to its title bar: a window menu's "send to desktop" would take it, and a modal
// dialog's owner with it, off the screen, and "roll up" would hide a message and its button.
// Nothing happens off an X display.
void KeepInView(QWidget& window);

}  // namespace gui
