// Which window is active and which has the keyboard. The layer decides both at once, asks the
// window manager to agree, and follows it only when the user has chosen otherwise.
#pragma once

#include "platform/gui/window.h"

namespace gui {

// Before a top-level window goes: if it is active, the one that was active before it takes over.
void PassOnActivation(Window leaving);
// One of the program's widgets that is no Window has come to the front.
void YieldToOtherWidget();
// Makes the state agree with the window that the window manager has given the keyboard.
void FollowKeyboardFocus();
// Gives the focused window's widget the toolkit's focus, which hiding or disabling it takes away.
void RestoreToolkitFocus();

// The enabled window that keys go to now.
Window KeyboardTarget();
// Brings forward the dialog that keeps a disabled window waiting.
void ActivateEnabledWindow();

}  // namespace gui
