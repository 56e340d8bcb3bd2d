// The introduction to the test or to a section.
#pragma once

#include <span>
#include <string>

namespace krv {

struct Driver;

enum class IntroResult {
  GoOn = 0,
  PreviousItem = 1,
  Leave = 2,  // by Exit, or after a failure
  TimeOver = 4,
  SectionTimeOver = 5,
};

// Shows the displays of these names, starting with the given one. Without any, shows the test's
// title display or else the built-in page.
IntroResult ShowIntroduction(Driver& driver, std::span<const std::string> pages, int firstPage);

}  // namespace krv
