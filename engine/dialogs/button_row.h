// Spaces the wanted push buttons of a dialog evenly along its bottom.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "platform/gui/window.h"

namespace krv {

// A button as the template placed it.
struct ButtonRowEntry {
  gui::Window window;
  int left = 0;
  int fromBottom = 0;  // of the client area, to the button's top
  bool isDefault = false;
  gui::Size size;
  bool shown = true;
  int rightGap = 0;
};

class ButtonRow {
 public:
  // The ids go from left to right. The outer buttons give the row its margins.
  static ButtonRow MeasureButtonRow(gui::Window dialog, std::initializer_list<int> controlIds);

  // Takes effect at the next layout.
  void Show(int controlId, bool shown);
  bool IsShown(int controlId) const;
  std::span<const ButtonRowEntry> entries() const { return entries_; }
  // The width of all the buttons, shown or not, each with this much room beside it.
  int FullWidth(int roomBesideEach) const;

  // Enables the shown buttons, hides and disables the rest, and gives each its measured style.
  void LayoutButtonRow() const;

 private:
  gui::Window dialog_;
  std::vector<ButtonRowEntry> entries_;
};

}  // namespace krv
