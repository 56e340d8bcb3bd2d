// A list box of tests and test lists, in which a test list opens and closes.
#pragma once

#include <functional>
#include <string>

#include "launcher/screens/dialog.h"

namespace brelvak {

class TestList {
 public:
  // The text of a test's line, after its title; a list with one has the columns of the scores.
  using Columns = std::function<std::string(const TestEntry&)>;

  TestList() = default;
  TestList(const Launcher& launcher, gui::Window list, Columns columns = {});

  // Selects the first line.
  void FillTestList() const;
  // Words every line anew, and keeps the selection.
  void Refresh() const;
  const TestEntry* Selected() const;
  // Opens or closes the selected test list, unless all lists are always open.
  void ToggleTestList() const;
  // For the button that acts on the selected line; `forTest` is its text on a test's line.
  void UpdateListButton(gui::Window button, Text forTest) const;

 private:
  const TestEntry* EntryAt(int line) const;
  bool IsOpen(int line) const;
  void ComputeListColumns();
  void AddTestListLine(int line, size_t index) const;

  const Launcher* launcher_ = nullptr;
  gui::ListBox list_{gui::Window()};
  Columns columns_;
  int indent_ = 0;
  int titleWidth_ = 0;
};

}  // namespace brelvak
