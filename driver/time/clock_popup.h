// The small window that keeps the time in view while another program is in front.
#pragma once

namespace krv {

struct Driver;

// Makes driver.clockWindow, if there is none, the test asks for it and has a limit. Its class
// needs no registering. Destroying the window clears the handle.
void CreateClockWindow(Driver& driver);

}  // namespace krv
