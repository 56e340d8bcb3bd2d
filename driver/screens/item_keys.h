// The keyboard while items are delivered.
#pragma once

#include "platform/gui/message.h"

namespace krv {

struct Driver;

// Takes a WM_KEYDOWN, WM_KEYUP or WM_CHAR to the window that is to act on it. False when the
// message is simply to be dispatched.
bool FilterItemDialogMessage(Driver& driver, gui::Msg& message);

}  // namespace krv
