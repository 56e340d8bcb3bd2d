/*
 * Keeps a dialog's controls in place when its size changes. The constructor measures the dialog
 * once and stores each anchored control's rectangle together with the client size.
 * LayoutItemDialog places the controls from those stored values, so repeated resizing builds up no
 * drift. The minimum size worked out on the way also limits how far right or down Placement lets
 * the dialog start.
 */
#include "driver/screens/item_layout.h"

#include "platform/gui/application.h"
#include "resources/common/common_resources.h"
#include "resources/driver/item_dialog.h"

namespace krv {
namespace {

using namespace item_dialog;

constexpr int kRoomBesideButton = 8;
constexpr int kWidthWithoutButtons = 200;
constexpr int kLeastDisplayHeight = 64;

// 1 for each edge of the control that keeps its distance from the dialog's right or bottom.
struct Anchor {
  Control control;
  gui::Rect follows;
};
// The constructor fills places_ in this order and LayoutItemDialog pairs the two by index. With
// {0, 1, 1, 1} and a dialog 50 wider and 20 taller, the left edge stays, the right moves by 50,
// and top and bottom both move by 20.
constexpr Anchor kAnchors[] = {
    {kTimeText, {1, 0, 1, 0}},  {kClock, {1, 0, 1, 0}},       {kDisplay, {0, 0, 1, 1}},
    {kAnswerKey, {0, 1, 1, 1}}, {kInstruction, {0, 1, 1, 1}},
};

void GiveAnswerKeyRoomToDisplay(gui::Window dialog) {
  const gui::Window answerKey = dialog.Item(kAnswerKey);
  answerKey.Hide();
  answerKey.Enable(false);
  gui::Rect display = dialog.Item(kDisplay).Bounds();
  display.bottom = answerKey.Bounds().bottom;
  dialog.Item(kDisplay).Move(display);
}

void FitClockButton(gui::Window button, gui::Size size) {
  const gui::Rect place = button.Bounds();
  const int top = place.top + std::max(0, (place.height() - size.height) / 2);
  button.Move(gui::Rect::At({place.right - size.width, top}, size));
}

}  // namespace

ItemLayout::ItemLayout(gui::Window dialog, gui::Size clockSize, bool withAnswerKey)
    : buttonRow(ButtonRow::MeasureButtonRow(
          dialog, {kNext, kPrevious, kExhibit, kItemReview, kComment, kHelpButton})),
      dialog_(dialog),
      clientSize_(dialog.ClientRect().size()) {
  // This and the clock button's fit come before the places are stored, or the next WM_SIZE would
  // undo them.
  if (!withAnswerKey) GiveAnswerKeyRoomToDisplay(dialog);
  FitClockButton(dialog.Item(kClock), clockSize);
  for (const Anchor& anchor : kAnchors) places_.push_back(dialog.Item(anchor.control).Bounds());

  const int rowWidth = buttonRow.FullWidth(kRoomBesideButton);
  const int aroundDisplay = dialog.Bounds().height() - dialog.Item(kDisplay).Bounds().height();
  minimumSize_ = {rowWidth > 0 ? rowWidth : kWidthWithoutButtons,
                  aroundDisplay + kLeastDisplayHeight};
}

gui::Rect ItemLayout::Placement(const gui::Rect& wanted) const {
  const gui::Size screen = gui::ScreenSize();
  if (wanted.empty()) return gui::Rect::At({}, screen);

  gui::Rect place = wanted;
  // Shifts a side only when the minimum size would not fit from its start. With start 900, least
  // 300 and limit 1024 it becomes 724 to 1024; an end beyond the screen alone changes nothing.
  const auto keepOnScreen = [](int& start, int& end, int least, int limit) {
    if (start + least <= limit) return;
    start = std::max(0, limit - least);
    end = start + least;
  };
  keepOnScreen(place.left, place.right, minimumSize_.width, screen.width);
  keepOnScreen(place.top, place.bottom, minimumSize_.height, screen.height);
  return place;
}

void ItemLayout::LayoutItemDialog() const {
  const gui::Rect client = dialog_.ClientRect();
  const int dx = client.width() - clientSize_.width;
  const int dy = client.height() - clientSize_.height;
  for (size_t i = 0; i < places_.size(); ++i) {
    const gui::Rect& place = places_[i];
    const auto& [control, follows] = kAnchors[i];
    dialog_.Item(control).Move({place.left + follows.left * dx, place.top + follows.top * dy,
                                place.right + follows.right * dx,
                                place.bottom + follows.bottom * dy});
  }
  buttonRow.LayoutButtonRow();
}

}  // namespace krv
