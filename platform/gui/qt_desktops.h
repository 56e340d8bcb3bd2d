// Keeps windows in view whichever of the window manager's desktops the user turns to.
#pragma once

class QWidget;

namespace gui {

// The top-level window, which is about to be shown, shows on every desktop, and goes back to every
// desktop whenever the window manager is asked to put it on one alone: a window menu's "send to
// desktop" would take it, and a modal dialog's owner with it, off the screen. Nothing happens off
// an X display.
void KeepOnEveryDesktop(QWidget& window);

}  // namespace gui
