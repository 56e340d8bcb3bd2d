// The driver's command line.
#pragma once

#include <string>
#include <vector>

#include "driver/shell/driver.h"

namespace krv {

struct DriverCommandLine {
  RunOptions run;
  DriverOptions driver;
};

// The program's name and the words of its arguments, 64 at most. Arguments that a caller without a
// shell has left in quotes become one word.
std::vector<std::string> SplitCommandLine(const std::vector<std::string>& arguments);

// Takes the words with the program's name. Fails fatally.
Result<DriverCommandLine> ParseOptions(std::vector<std::string> words);

}  // namespace krv
