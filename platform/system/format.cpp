#include "platform/system/format.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/ascii.h"

namespace sys {
namespace {

constexpr int kWidestField = 32767;

struct Conversion {
  std::string flags;
  int width = 0;
  int precision = -1;
  char letter = '\0';
};

bool IsOneOf(char c, std::string_view set) {
  return set.find(c) != set.npos;
}

std::string_view TakeWhile(std::string_view& text, std::string_view set) {
  const std::string_view taken = text.substr(0, text.find_first_not_of(set));
  text.remove_prefix(taken.size());
  return taken;
}

// Reads what follows a '%'.
std::optional<Conversion> TakeConversion(std::string_view& text) {
  constexpr std::string_view kDigits = "0123456789";
  Conversion conversion;
  conversion.flags = TakeWhile(text, "-+ #0");
  conversion.width = LeadingInteger(TakeWhile(text, kDigits));
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    conversion.precision = LeadingInteger(TakeWhile(text, kDigits));
  }
  TakeWhile(text, "hlLFN");
  if (text.empty() || !IsOneOf(text.front(), "diuoxXceEfgGs%")) return std::nullopt;
  if (std::max(conversion.width, conversion.precision) > kWidestField) return std::nullopt;
  conversion.letter = text.front();
  text.remove_prefix(1);
  return conversion;
}

template <class Number>
std::string PrintNumber(const Conversion& conversion, std::string_view size, Number number) {
  const std::string format = '%' + conversion.flags + "*.*" + std::string(size) + conversion.letter;
  const auto print = [&](char* out, size_t room) {
    return std::snprintf(out, room, format.c_str(), conversion.width, conversion.precision, number);
  };
  std::string text(print(nullptr, 0), '\0');
  print(text.data(), text.size() + 1);
  return text;
}

std::string Pad(const Conversion& conversion, std::string_view text) {
  const size_t width = std::max<size_t>(conversion.width, text.size());
  const std::string padding(width - text.size(), ' ');
  return IsOneOf('-', conversion.flags) ? std::string(text) + padding : padding + std::string(text);
}

std::optional<std::string> Convert(const Conversion& conversion, const FormatArgument& argument) {
  const char letter = conversion.letter;
  if (const auto* integer = std::get_if<int64_t>(&argument.value)) {
    if (IsOneOf(letter, "di")) return PrintNumber<long long>(conversion, "ll", *integer);
    if (IsOneOf(letter, "uoxX")) return PrintNumber<uint32_t>(conversion, "", *integer);
    if (letter == 'c') return Pad(conversion, std::string(1, static_cast<char>(*integer)));
  } else if (const auto* real = std::get_if<double>(&argument.value)) {
    if (IsOneOf(letter, "eEfgG")) return PrintNumber(conversion, "", *real);
  } else if (letter == 's') {
    const auto text = std::get<std::string_view>(argument.value);
    return Pad(conversion, conversion.precision < 0 ? text : text.substr(0, conversion.precision));
  }
  return std::nullopt;
}

std::string PlainForm(const FormatArgument& argument) {
  constexpr char kLetterOfKind[] = {'d', 'g', 's'};
  return *Convert({.letter = kLetterOfKind[argument.value.index()]}, argument);
}

struct Formatted {
  std::string text;
  bool faultless = true;
};

Formatted Run(std::string_view format, FormatArguments arguments) {
  Formatted out;
  for (size_t percent; (percent = format.find('%')) != format.npos;) {
    out.text += format.substr(0, percent);
    format.remove_prefix(percent + 1);
    std::string_view rest = format;
    const std::optional<Conversion> conversion = TakeConversion(rest);
    if (conversion) format = rest;
    if (!conversion || conversion->letter == '%') {
      out.text += '%';
      out.faultless = out.faultless && conversion;
    } else if (arguments.empty()) {
      out.faultless = false;
    } else {
      const std::optional<std::string> converted = Convert(*conversion, arguments.front());
      out.text += converted ? *converted : PlainForm(arguments.front());
      out.faultless = out.faultless && converted;
      arguments = arguments.subspan(1);
    }
  }
  out.text += format;
  return out;
}

}  // namespace

std::optional<std::string> FormatChecked(std::string_view format, FormatArguments arguments) {
  Formatted out = Run(format, arguments);
  if (!out.faultless) return std::nullopt;
  return std::move(out.text);
}

std::string FormatList(std::string_view format, FormatArguments arguments) {
  return Run(format, arguments).text;
}

}  // namespace sys
