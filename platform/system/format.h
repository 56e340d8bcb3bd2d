// The one formatter for printf-style texts. Such texts come from string tables, language libraries
// and test files, so every conversion is checked against its argument.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sys {

// A text argument is only viewed: it must outlive the call.
struct FormatArgument {
  FormatArgument(std::integral auto number) : value(static_cast<int64_t>(number)) {}
  FormatArgument(std::floating_point auto number) : value(static_cast<double>(number)) {}
  FormatArgument(std::string_view text) : value(text) {}
  FormatArgument(const std::string& text) : value(std::string_view(text)) {}
  FormatArgument(const char* text) : value(std::string_view(text)) {}

  std::variant<int64_t, double, std::string_view> value;
};
using FormatArguments = std::span<const FormatArgument>;

// Knows d i u o x X c, e E f g G, s and %%, with flags, width and precision. Size letters are
// accepted and ignored; unsigned conversions see 32 bits. Gives nothing when a conversion is
// malformed, has no argument, or has one of another kind. Spare arguments are ignored.
std::optional<std::string> FormatChecked(std::string_view format, FormatArguments arguments);

// The same for texts that must be shown come what may: an argument of another kind appears in its
// plain form, a missing one as nothing, and a malformed conversion as it stands.
std::string FormatList(std::string_view format, FormatArguments arguments);

template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
  return FormatList(format, list);
}

}  // namespace sys
