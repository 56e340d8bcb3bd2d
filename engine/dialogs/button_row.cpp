#include "engine/dialogs/button_row.h"

#include <algorithm>

namespace krv {

ButtonRow ButtonRow::MeasureButtonRow(gui::Window dialog, std::initializer_list<int> controlIds) {
  ButtonRow row;
  row.dialog_ = dialog;
  const gui::Rect client = dialog.ClientRect();
  for (const int id : controlIds) {
    const gui::Window button = dialog.Item(id);
    if (!button) continue;
    const gui::Rect place = button.Bounds();
    row.entries_.push_back({.window = button,
                            .left = place.left,
                            .fromBottom = client.bottom - place.top,
                            .isDefault = button.GetStyles().Has(gui::Style::DefaultButton),
                            .size = place.size(),
                            .rightGap = client.right - place.right});
  }
  return row;
}

void ButtonRow::Show(int controlId, bool shown) {
  for (ButtonRowEntry& entry : entries_) {
    if (entry.window.ControlId() == controlId) entry.shown = shown;
  }
}

bool ButtonRow::IsShown(int controlId) const {
  return std::ranges::any_of(entries_, [controlId](const ButtonRowEntry& entry) {
    return entry.shown && entry.window.ControlId() == controlId;
  });
}

int ButtonRow::FullWidth(int roomBesideEach) const {
  int width = 0;
  for (const ButtonRowEntry& entry : entries_) width += entry.size.width + roomBesideEach;
  return width;
}

void ButtonRow::LayoutButtonRow() const {
  if (entries_.empty()) return;
  const gui::Rect client = dialog_.ClientRect();
  const int left = entries_.front().left;
  const int room = client.right - entries_.back().rightGap - left;
  int count = 0;
  int widths = 0;
  for (const ButtonRowEntry& entry : entries_) {
    count += entry.shown;
    widths += entry.shown ? entry.size.width : 0;
  }
  const int gap = count > 1 ? (room - widths) / (count - 1) : 0;
  int x = count == 1 ? left + room / 2 - widths / 2 : left;
  for (const ButtonRowEntry& entry : entries_) {
    if (entry.shown) {
      entry.window.Move(gui::Rect::At({x, client.bottom - entry.fromBottom}, entry.size));
      entry.window.SetStyle(gui::Style::DefaultButton, entry.isDefault);
      x += entry.size.width + gap;
    }
    entry.window.Enable(entry.shown);
    entry.window.Show(entry.shown);
  }
}

}  // namespace krv
