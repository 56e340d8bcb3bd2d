// MessageListener, which reads what the program in listener/ prints.
#include <algorithm>
#include <stdexcept>

#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace test {

// The offscreen platform lets the listener run without an X server. The constructor returns only
// after the line with the handle, so messages sent from then on have a window to go to.
MessageListener::MessageListener()
    : program_({BuildFile("tests/support/desktop/listener/listener")},
               {"QT_QPA_PLATFORM=offscreen"}) {
  const std::optional<int32_t> handle = WaitForLine("window ");
  if (!handle) throw std::runtime_error("the listener did not start: " + program_.Output());
  handle_ = *handle;
}

std::optional<int32_t> MessageListener::WaitFor(std::string_view message, uint32_t wParam) {
  // The blank at the end closes the number, so that waiting for wParam 1 does not take a line with
  // 12. What follows it is the lParam.
  return WaitForLine(sys::Format("%s %u ", message, wParam));
}

size_t MessageListener::CountOf(std::string_view message, uint32_t wParam) const {
  const std::string start = sys::Format("%s %u ", message, wParam);
  const std::string output = program_.Output();
  std::vector<std::string_view> lines = sys::Split(output, '\n');
  lines.pop_back();  // not a whole line yet
  return std::ranges::count_if(lines,
                               [&](std::string_view line) { return line.starts_with(start); });
}

std::optional<int32_t> MessageListener::WaitForLine(const std::string& start) {
  std::optional<int32_t> number;
  WaitUntil([&] {
    // The views in lines point into this copy, so it has to outlive them.
    const std::string output = program_.Output();
    const std::vector<std::string_view> lines = sys::Split(output, '\n');
    // What follows the last line end is not a whole line yet.
    for (size_t i = 0; i + 1 < lines.size() && !number; ++i) {
      // Indices in taken_ stay valid because the output only grows. Skipping them makes two equal
      // messages answer two calls, in order of arrival.
      if (!lines[i].starts_with(start) || std::ranges::count(taken_, i) > 0) continue;
      taken_.push_back(i);
      number = sys::LeadingInteger(lines[i].substr(start.size()));
    }
    return number.has_value();
  });
  return number;
}

}  // namespace test
