// Lays the item's display out in its window, with a box or an edit at each answer location.
#include <algorithm>
#include <span>

#include "engine/run/run.h"
#include "render/display/display_painter.h"
#include "render/windows/answer_edits.h"
#include "render/windows/krvitem.h"
#include "render/windows/scrolling.h"

namespace krv {
namespace {

using gui::Axis;

constexpr gui::Size kBoxSize = gui::Surface::kChoiceBoxSize;
// Stands in where a box has no neighbour to the right or below. The area is cut down to the
// element afterwards.
constexpr int kFarEdge = 32767;

// The client area as it would be without scroll bars.
gui::Size RoomIn(gui::Window window) {
  // A vertical bar takes width and a horizontal one takes height, so each is added back to the
  // other dimension. Otherwise a repeated layout would start from a view already reduced by the
  // bars of the last one.
  const auto bar = [&](Axis axis) {
    return window.ScrollRange(axis).second > 0 ? gui::metric::kScrollBar : 0;
  };
  const gui::Size client = window.ClientRect().size();
  return {client.width + bar(Axis::Vertical), client.height + bar(Axis::Horizontal)};
}

// Finds the extent and the answer locations at the given width. LayOut may call this twice, so
// layoutWidth holds the width of the last call; painting has to use that same width to match the
// locations.
Status LayOutContent(ItemResponseState& state, const ItemEntry& item, int width) {
  state.layoutWidth = width;
  gui::Surface surface = state.displayWindow.GetSurface();
  const PaintRequest request{.flags = {PaintFlag::Layout, PaintFlag::Collect},
                             .layout = {0, 0, width, kUnlimitedHeight},
                             .answers = &state.records};
  state.contentExtent = TRY(PaintDisplay(*state.display, surface, request)).extent;
  if (state.displayMode == DisplayMode::AnswerEdits && !item.flags.Has(ItemFlag::AnsweredByDde)) {
    return CreateAnswerEdits(state, item);
  }
  // Resizing keeps the boxes that exist, so selections survive a repeated layout.
  state.boxes.resize(state.records.size());
  return {};
}

// Positions count cells from 0. The added step covers a remainder: with a content of 250, a view
// of 100 and a cell of 16, 150 / 16 + 1 gives 10 as the last position, an offset of 160. Content
// that fits gets the range 0 to 0.
void SetItemScrollRanges(ItemResponseState& state, gui::Size view) {
  const gui::Size content{state.contentExtent.right, state.contentExtent.bottom};
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    const int step = Along(axis, state.display->cell);
    const int excess = Along(axis, content) - Along(axis, view);
    state.displayWindow.SetScrollRange(axis, 0, excess > 0 ? excess / step + 1 : 0,
                                       Along(axis, view) / step);
    state.displayWindow.SetScrollPosition(axis, 0);
  }
  // Has to agree with the bar positions, which are both 0 now.
  state.scrollOrigin = {};
}

// Ends each area where the next box to the right begins. The span is part of the caller's list, so
// the sort reorders that list, but only within this row.
void ExtendRow(std::span<ChoiceBox*> row, int bottom) {
  std::ranges::stable_sort(row, {}, [](const ChoiceBox* box) { return box->rect.left; });
  for (size_t i = 0; i < row.size(); ++i) {
    const int right = i + 1 < row.size() ? row[i + 1]->rect.left : kFarEdge;
    row[i]->hitRect = {row[i]->rect.left, row[i]->rect.top, right, bottom};
  }
}

// A box can be clicked as far as its right neighbour and the next row, within its element.
void ExtendChoiceHitAreas(ItemResponseState& state) {
  std::vector<ChoiceBox*> boxes;
  for (ChoiceBox& box : state.boxes) boxes.push_back(&box);
  std::ranges::stable_sort(boxes, {}, [](const ChoiceBox* box) { return box->rect.top; });
  // A row takes in the boxes that begin above the bottom of its first one. With boxes 13 high at
  // tops 10, 12 and 40, the first ends at 23, so 10 and 12 share a row whose areas reach down to
  // 40.
  for (auto row = boxes.begin(); row != boxes.end();) {
    const int bottom = (*row)->rect.bottom;
    const auto next = std::find_if(row, boxes.end(),
                                   [&](const ChoiceBox* box) { return box->rect.top >= bottom; });
    // Later rows are still sorted by top, so `next` is the highest box of its row.
    ExtendRow({row, next}, next == boxes.end() ? kFarEdge : (*next)->rect.top);
    row = next;
  }

  for (int index = 0; index < state.foundCount(); ++index) {
    ChoiceBox& box = state.boxes[index];
    const DisplayElement* element = state.records[index].element;
    if (element && box.hitRect.Meets(element->rect)) {
      box.hitRect = box.hitRect.Intersected(element->rect);
    }
    // The cut, or a neighbour that begins further left than this box ends, may have taken off part
    // of the box; the union keeps all of it clickable.
    box.hitRect = box.hitRect.United(box.rect);
  }
}

// Centres the boxes: a location 33 wide and a box 13 wide leave an inset of 10 on the left. The
// hit areas are derived from these rectangles and so come last.
void PlaceChoiceBoxes(ItemResponseState& state) {
  for (int index = 0; index < state.foundCount(); ++index) {
    const gui::Rect& location = state.records[index].rect;
    const gui::Point inset{(location.width() - kBoxSize.width) / 2,
                           (location.height() - kBoxSize.height) / 2};
    state.boxes[index].rect = gui::Rect::At(location.topLeft() + inset, kBoxSize);
  }
  ExtendChoiceHitAreas(state);
}

void PlaceEdits(ItemResponseState& state, Layout layout) {
  for (const ChoiceBox& box : state.boxes) {
    box.edit.Move(box.rect);
    box.edit.Show();
  }
  // A dialog that is resized to make room for an exhibit must not take the keyboard from it.
  const bool takesFocus =
      layout == Layout::First || state.displayWindow.TopLevel() == gui::ActiveWindow();
  if (takesFocus && state.answerMayChange && !state.boxes.empty()) state.boxes[0].edit.SetFocus();
}

Status PlaceAnswers(ItemResponseState& state, Layout layout) {
  const bool choices = state.displayMode == DisplayMode::ChoiceBoxes;
  if (!choices && state.displayMode != DisplayMode::AnswerEdits) return {};
  // Scrolling starts at 0, so a location with a negative edge could not be brought into view.
  // Checked before anything is placed.
  for (const ChoiceRecord& record : state.records) {
    if (record.rect.left < 0 || record.rect.top < 0) return Fail(Message::DistracterOffScreen);
  }
  if (choices) {
    PlaceChoiceBoxes(state);
  } else {
    PlaceEdits(state, layout);
  }
  return {};
}

// A press still held on the last item ends here; its index would otherwise point into the new
// item's locations.
void ForgetLastItem(ItemResponseState& state) {
  if (state.pressedIndex) gui::ReleaseCapture();
  state.pressedIndex.reset();
  state.focusShown = false;
  state.focusIndex = state.focusGroup = 0;
  state.records.clear();
  state.boxes.clear();
}

Status LayOut(ItemResponseState& state, Layout layout) {
  const ItemEntry* item = state.run.CurrentItem();
  if (!item || !state.display) return Fail(Message::InternalError);
  if (layout == Layout::First) ForgetLastItem(state);
  InvalidateItemDisplay(state);

  gui::Size view = RoomIn(state.displayWindow);
  TRY(LayOutContent(state, *item, view.width));
  // Bars take room from the view, and a narrower layout may need more height, so the content is
  // laid out again at the reduced width before the ranges are set.
  if (Overflows(state.contentExtent, view)) {
    view = WithoutScrollBars(view);
    TRY(LayOutContent(state, *item, view.width));
  }
  SetItemScrollRanges(state, view);
  // An item answered by DDE is shown and scrolls, but nothing is placed at its locations.
  return item->flags.Has(ItemFlag::AnsweredByDde) ? Status() : PlaceAnswers(state, layout);
}

}  // namespace

Status LayoutItemDisplay(ItemResponseState& state, Layout layout) {
  const Status done = LayOut(state, layout);
  if (done) return {};
  // Every location keeps its box, so that the answer can still be collected.
  state.boxes.resize(state.records.size());
  // From here on the window's messages, painting included, get the default handling.
  state.pageReady = false;
  return FailFatally(done.error());
}

void InvalidateItemDisplay(ItemResponseState& state) {
  state.displayWindow.Invalidate();
  state.painted = false;
}

}  // namespace krv
