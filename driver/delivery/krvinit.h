// The start-up: from the command line to an open, logged run on a machine that is fit for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/shell/driver.h"

namespace krv {

class DisplayServices;

enum class StartUp { Ready, Cancelled };

// Fails fatally. `announce` tells the other programs that the driver runs, once it holds the run
// and before the run is opened: a driver that finds the run in use ends unseen by them.
Result<StartUp> StartUpDriver(Driver& driver, DisplayServices& displays,
                              const std::vector<std::string>& arguments,
                              const std::function<Status()>& announce);

inline bool PrintsReport(const TestSettings& settings) {
  return !settings.printScript.empty() || !settings.printDisplay.empty();
}

}  // namespace krv
