/*
 * Holds the indexes of the listed items in rows_ and turns list box rows into items and back. The
 * constructor settles which items are listed, and FillList must run before the methods that touch
 * the dialog. Searches go through rows_ and the run's item flags alone and need no dialog.
 */
#include "driver/screens/review_list.h"

#include <algorithm>

#include "platform/gui/controls.h"
#include "resources/driver/review_dialog.h"

namespace krv {

using namespace review_dialog;

constexpr int kMostColumns = 3;
constexpr int kListFrame = 2;
constexpr int kLongestNumber = 4;  // digits in the number box

ReviewList::ReviewList(const Run& run, const ReviewRange& range) : run_(run), range_(range) {
  // The range includes its last index. Going upward also leaves rows_ sorted, which Select needs.
  for (int index = range.first; index <= range.last; ++index) {
    if (!run_.test.items[index].flags.Has(ItemFlag::Hidden)) rows_.push_back(index);
  }
}

void ReviewList::FillList(gui::Window dialog, const ReviewRowPainter& painter) {
  dialog_ = dialog;
  const gui::ListBox list(dialog_.Item(kList));
  const gui::Size room = list.ClientRect().Grown(-kListFrame, -kListFrame).size();
  const int rowHeight = painter.RowHeight(list.GetSurface());
  const int perColumn = std::max(1, room.height / rowHeight);
  // Rounds up: 45 rows at 20 to a column give (45 + 19) / 20 = 3 columns.
  const int columns = (static_cast<int>(rows_.size()) + perColumn - 1) / perColumn;
  list.SetRowHeight(rowHeight);
  // The lower bound keeps an empty list from dividing by zero. Beyond three columns, each stays a
  // third of the room wide.
  list.SetColumnWidth(room.width / std::clamp(columns, 1, kMostColumns));
  for (const int index : rows_) list.Add("", index);
  gui::Edit(dialog_.Item(kNumber)).SetLimit(kLongestNumber);
}

int ReviewList::FindFirstItem(const std::function<bool(const ItemEntry&)>& matches) const {
  for (const int index : rows_) {
    const ItemEntry& item = run_.test.items[index];
    if (item.flags2.Has(ItemFlag2::OnPath) && matches(item)) return index;
  }
  return kNoItem;
}

int ReviewList::FindFirstFilteredItem(int command) const {
  return FindFirstItem([&](const ItemEntry& item) {
    if (command == kReviewMarked) return item.flags.Has(ItemFlag::Marked);
    return !item.flags.Has(ItemFlag::Complete) && !run_.inCommentPeriod;
  });
}

// Relies on the list box keeping its rows in the order in which FillList added them.
int ReviewList::SelectedItem() const {
  const int row = gui::ListBox(dialog_.Item(kList)).Selection();
  return row == gui::ListBox::kNoRow ? kNoItem : rows_[row];
}

void ReviewList::Select(int index) const {
  if (rows_.empty()) return;
  // With rows for items 2, 5 and 9, asking for 6 selects 9, and so does 12, as past the end the
  // last row is taken.
  const auto row = std::min(std::ranges::lower_bound(rows_, index), rows_.end() - 1);
  gui::ListBox(dialog_.Item(kList)).Select(static_cast<int>(row - rows_.begin()));
  ShowNumberOf(*row);
}

void ReviewList::ShowNumberOf(int index) const {
  if (index == kNoItem) return;
  dialog_.Item(kNumber).SetText(ReviewNumberText(run_.test.items[index], range_));
}

std::string ReviewList::NumberText() const {
  return dialog_.Item(kNumber).Text();
}

void ReviewList::FocusNumber() const {
  const gui::Edit number(dialog_.Item(kNumber));
  number.SetFocus();
  number.SelectAll();
}

}  // namespace krv
