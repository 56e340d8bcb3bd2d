// The values of the expression language: 32-bit numbers and texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace krv {

class ExprValue {
 public:
  ExprValue(int32_t number = 0) : value_(number) {}
  ExprValue(std::string text) : value_(std::move(text)) {}
  ExprValue(const char* text) : value_(std::string(text)) {}

  bool IsNumber() const { return std::holds_alternative<int32_t>(value_); }
  // Of a text; 0 for a number.
  size_t TextLength() const { return Text().size(); }
  // Of a text; empty for a number.
  std::string_view Text() const {
    return IsNumber() ? std::string_view() : std::get<std::string>(value_);
  }
  bool operator==(const ExprValue&) const = default;

 private:
  friend int32_t ValueToNumber(const ExprValue& value);
  friend std::string ValueToString(const ExprValue& value);

  std::variant<int32_t, std::string> value_;
};

// No text that an expression builds is longer.
inline constexpr size_t kLongestExprText = 64'999;

// A text gives its leading decimal value, 0 when it has none.
int32_t ValueToNumber(const ExprValue& value);
// A number gives its decimal text.
std::string ValueToString(const ExprValue& value);
// A text that starts with a digit counts as its number; any other is true unless empty.
bool ValueIsTrue(const ExprValue& value);

// An optional '-' and digits without a leading zero, of at most 2147483647.
bool IsNumericText(std::string_view text);
// A number when IsNumericText holds, else the text.
ExprValue ValueFromText(std::string text);

}  // namespace krv
