// Scans the options of a command line, one letter at a time.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

class OptionScanner {
 public:
  static constexpr int kEnd = -1;
  static constexpr int kIllegal = '?';

  // The first argument is the program's name. In `letters`, a ':' follows those that take a value.
  OptionScanner(std::vector<std::string> arguments, std::string_view letters);

  // The next option's letter; kIllegal for an unknown one or a missing value; '-' for a lone "-";
  // kEnd after "--" and at the first argument that is no option.
  int ScanOption();
  // Where an unknown option or a missing value is reported; nowhere when null, as at first.
  void SetReporting(std::ostream* stream) { reports_ = stream; }
  const std::string& OptionArgument() const { return value_; }
  // The next argument to look at.
  size_t OptionIndex() const { return index_; }

 private:
  int TakeValue(char letter);
  int Refuse(std::string_view format, char letter);

  std::vector<std::string> arguments_;
  std::string letters_;
  size_t index_ = 1;
  std::string rest_;  // of the argument being scanned
  std::string value_;
  std::ostream* reports_ = nullptr;
};

}  // namespace krv
