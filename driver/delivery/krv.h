// The driver's whole life: its main window, its message loop and its exit.
#pragma once

#include <string>
#include <vector>

#include "driver/shell/driver.h"

namespace krv {

// Delivers the test that the arguments name, and gives the exit status of the process, which is not
// 0 after a fatal error. Takes a new Driver with its home directory set, and needs a
// gui::Application.
int WinMain(Driver& driver, std::vector<std::string> arguments);

}  // namespace krv
