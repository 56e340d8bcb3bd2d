#include "engine/common/options.h"

#include <utility>

#include "platform/system/format.h"

namespace krv {
namespace {

constexpr std::string_view kIllegalOption = "Illegal option: %c%c.\n";
constexpr std::string_view kMissingArgument = "Missing option argument for %c%c.\n";

}  // namespace

OptionScanner::OptionScanner(std::vector<std::string> arguments, std::string_view letters)
    : arguments_(std::move(arguments)), letters_(letters) {}

int OptionScanner::ScanOption() {
  value_.clear();
  if (rest_.empty()) {
    if (index_ >= arguments_.size() || !arguments_[index_].starts_with('-')) return kEnd;
    const std::string& argument = arguments_[index_++];
    if (argument == "-") return '-';
    if (argument == "--") return kEnd;
    rest_ = argument.substr(1);
  }
  const char letter = rest_.front();
  rest_.erase(0, 1);
  const size_t listed = letters_.find(letter);
  if (letter == ':' || listed == letters_.npos) return Refuse(kIllegalOption, letter);
  return letters_[listed + 1] == ':' ? TakeValue(letter) : letter;
}

int OptionScanner::TakeValue(char letter) {
  if (!rest_.empty()) {
    value_ = std::exchange(rest_, {});
  } else if (index_ < arguments_.size() && !arguments_[index_].starts_with('-')) {
    value_ = arguments_[index_++];
  } else {
    return Refuse(kMissingArgument, letter);
  }
  return letter;
}

int OptionScanner::Refuse(std::string_view format, char letter) {
  if (reports_) *reports_ << sys::Format(format, '-', letter) << std::flush;
  return kIllegal;
}

}  // namespace krv
