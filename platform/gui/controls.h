// What the standard controls can do beyond a window: `ListBox(dialog.Item(kTests)).Add(title)`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"

namespace gui {

// A check box or a radio button. Checking a radio button clears the others of its group.
class Toggle : public Window {
 public:
  explicit Toggle(Window window) : Window(window) {}

  bool IsChecked() const;
  void SetChecked(bool checked) const;
};

// Positions and limits count the bytes of Text().
class Edit : public Window {
 public:
  struct Selection {
    int start = 0;
    int end = 0;
  };

  explicit Edit(Window window) : Window(window) {}

  // Limits what the user can enter, not SetText.
  void SetLimit(int bytes) const;
  Selection GetSelection() const;
  void Select(Selection selection) const;
  void SelectAll() const;
};

// A list box, or the list of a combo.
class ListBox : public Window {
 public:
  static constexpr int kNoRow = -1;

  explicit ListBox(Window window) : Window(window) {}

  int Count() const;
  // At the end, or in its place in a Sorted list. Gives the row.
  int Add(std::string_view text, intptr_t data = 0) const;
  void Insert(int row, std::string_view text, intptr_t data = 0) const;
  void Remove(int row) const;
  void Clear() const;
  std::string RowText(int row) const;
  intptr_t RowData(int row) const;

  int Selection() const;
  // Scrolls the row into view; kNoRow selects nothing.
  void Select(int row) const;
  // With Style::MultipleSelection.
  std::vector<int> SelectedRows() const;
  void SetSelected(int row, bool selected) const;

  int TopRow() const;
  void SetTopRow(int row) const;
  Rect RowRect(int row) const;
  // In pixels.
  void SetRowHeight(int height) const;
  void SetColumnWidth(int width) const;
  void SetTabStops(std::span<const int> stops) const;
};

}  // namespace gui
