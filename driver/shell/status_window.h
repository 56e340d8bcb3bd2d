// The small windows that ask the candidate to wait.
#pragma once

#include <string_view>

#include "engine/common/failure.h"
#include "platform/gui/window.h"
#include "resources/driver/shell_resources.h"

namespace krv {

struct Driver;

// Centred and already painted; it closes when the result ends. Fails fatally.
Result<gui::OwnedWindow> CreateStatusWindow(Driver& driver, std::string_view dialogName);

}  // namespace krv
