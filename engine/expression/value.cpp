/*
 * Converts values between numbers and texts, and decides which texts count as numbers.
 */
#include "engine/expression/value.h"

#include <charconv>
#include <limits>

#include "platform/system/ascii.h"

namespace krv {

int32_t ValueToNumber(const ExprValue& value) {
  if (value.IsNumber()) return std::get<int32_t>(value.value_);
  return sys::LeadingInteger(std::get<std::string>(value.value_));
}

std::string ValueToString(const ExprValue& value) {
  if (value.IsNumber()) return std::to_string(std::get<int32_t>(value.value_));
  return std::get<std::string>(value.value_);
}

bool ValueIsTrue(const ExprValue& value) {
  const std::string text = ValueToString(value);
  if (text.empty()) return false;
  // The text "0x" is false, as its leading number is 0, while "-0" is true because it does not
  // start with a digit.
  return !sys::IsDigit(text.front()) || ValueToNumber(value) != 0;
}

bool IsNumericText(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.starts_with('0')) return text.size() == 1;
  uint32_t magnitude = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, magnitude);
  // The sign is already off, so both signs share one limit: -2147483648 stays a text. A lone '-'
  // fails because no digits are left.
  return error == std::errc{} && stop == end && magnitude <= std::numeric_limits<int32_t>::max();
}

ExprValue ValueFromText(std::string text) {
  if (IsNumericText(text)) return sys::LeadingInteger(text);
  return text;
}

}  // namespace krv
