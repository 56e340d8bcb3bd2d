// Copies the results of a single test's candidates to a removable disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/catalogue.h"

namespace brelvak {

// For a candidate who starts the test again: the result to come has yet to be collected.
void MarkUncollected(std::string_view candidateDirectory);

// One collection, onto one drive. It talks to the user through alerts.
class Collection {
 public:
  enum class Outcome { Stop, NotCopied, Copied };

  Collection(const TestEntry& test, char drive) : test_(test), drive_(drive) {}

  // Asks for a disk until there is one with free space, or the user gives up.
  bool CheckFloppyReady() const;
  // Removes what a copy cut off by a crash left on the disk.
  void SweepPartialCopies() const;
  // Only a copy that is whole and on the disk marks the result as collected.
  Outcome CopyResultToFloppy(std::string_view candidateDirectory);
  void CollectResults(std::string_view programDirectory, bool all);

  // Called between steps, to keep the screen alive. False when the program is closing.
  std::function<bool()> PumpMessages = [] { return true; };
  std::function<void(const std::string&)> showProgress = [](const std::string&) {};
  bool cancelled = false;

 private:
  bool MakeRoomFor(int64_t size) const;
  std::optional<std::string> NextFloppyName();
  bool IsInterrupted() const { return !PumpMessages() || cancelled; }
  void CopyAll(std::string_view programDirectory, bool all);

  const TestEntry& test_;
  char drive_;
  int counter_ = 0;
};

}  // namespace brelvak
