// The start-up: from the command line to an open, logged run on a machine that is fit for it.
#pragma once

#include <string>
#include <vector>

#include "driver/shell/driver.h"

namespace krv {

class DisplayServices;

enum class StartUp { Ready, Cancelled };

// Fails fatally.
Result<StartUp> StartUpDriver(Driver& driver, DisplayServices& displays,
                              const std::vector<std::string>& arguments);

inline bool PrintsReport(const TestSettings& settings) {
  return !settings.printScript.empty() || !settings.printDisplay.empty();
}

}  // namespace krv
