#include "simulation/console/model/numbers.h"

#include <charconv>

#include "platform/system/format.h"

namespace halvorn {

int32_t IntegerOr(std::string_view text, int32_t fallback) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end ? value : fallback;
}

std::string FormatFloat(double value) {
  const std::string text = sys::Format("%.15G", value == 0 ? 0.0 : value);
  const size_t mark = text.find('E');
  if (mark == text.npos) return text;
  return text.substr(0, mark + 1) + std::to_string(IntegerOr(text.substr(mark + 1), 0));
}

}  // namespace halvorn
