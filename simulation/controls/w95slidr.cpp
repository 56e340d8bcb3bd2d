#include "simulation/controls/w95slidr.h"

namespace halvorn {
namespace {

constexpr gui::Size kSliderSize{329, 30};
constexpr int kMargin = 10;
constexpr int kTrackTop = 10;
constexpr int kTrackBottom = 13;
constexpr int kThumbWidth = 14;
constexpr int kThumbShoulder = 19;
constexpr int kTickTop = 24;

void DrawLines(gui::Surface& surface, gui::Color color, std::initializer_list<gui::Point> points) {
  surface.pen = {color};
  surface.Polyline({points.begin(), points.size()});
}

}  // namespace

TW95Slider::TW95Slider() {
  SetPreferredSize(kSliderSize);
}

void TW95Slider::SetMinValue(int value) {
  minValue_ = value;
  Invalidate();
}

void TW95Slider::SetMaxValue(int value) {
  maxValue_ = value;
  Invalidate();
}

void TW95Slider::SetProgress(int value) {
  if (value == progress_ || value < minValue_ || value > maxValue_) return;
  progress_ = value;
  Invalidate();
}

int TW95Slider::Travel() const {
  return size().width - 2 * kMargin - kThumbWidth;
}

int64_t TW95Slider::Range() const {
  return int64_t{maxValue_} - minValue_;
}

int TW95Slider::ThumbLeft() const {
  if (Range() == 0) return kMargin;
  return kMargin + static_cast<int>((int64_t{progress_} - minValue_) * Travel() / Range());
}

void TW95Slider::Paint(gui::Surface& surface) {
  const auto [width, height] = size();
  const int end = width - kMargin;
  DrawLines(surface, gui::kGray,
            {{kMargin, kTrackBottom - 1}, {kMargin, kTrackTop}, {end, kTrackTop}});
  DrawLines(surface, gui::kBlack, {{kMargin + 1, kTrackTop + 1}, {end - 1, kTrackTop + 1}});
  DrawLines(surface, gui::kWhite, {{kMargin, kTrackBottom}, {end, kTrackBottom}});
  DrawLines(surface, gui::kWhite, {{end, kTrackTop}, {end, kTrackBottom}});

  // There is room for no more ticks than pixels.
  const int steps = static_cast<int>(std::min<int64_t>(Range(), Travel()));
  for (int i = 0; i <= steps; ++i) {
    const int x = kMargin + kThumbWidth / 2 + Travel() * i / std::max(steps, 1);
    surface.Fill({x, kTickTop, x + 1, height - 2}, gui::kBlack);
  }

  const int left = ThumbLeft();
  const int right = left + kThumbWidth;
  const gui::Point tip{left + kThumbWidth / 2, kTickTop};
  surface.Fill({left, kTrackTop, right, kTrackBottom + 1}, gui::system_color::kButtonFace);
  DrawLines(surface, gui::kWhite, {{right, 1}, {left, 1}, {left, kThumbShoulder}, tip});
  DrawLines(surface, gui::kBlack, {tip, {right, kThumbShoulder}, {right, 1}});
  DrawLines(surface, gui::kGray, {{right - 1, 1}, {right - 1, kThumbShoulder}, {tip.x - 1, tip.y}});
}

void TW95Slider::MouseDown(const forms::MouseEvent& event) {
  dragging_ = event.at.x >= ThumbLeft() && event.at.x <= ThumbLeft() + kThumbWidth;
}

void TW95Slider::MouseMove(const forms::MouseEvent& event) {
  if (!dragging_ || Range() <= 0 || Travel() <= 0) return;
  const int64_t halfStep = Travel() / Range() / 2;
  const int64_t value = minValue_ + (halfStep + event.at.x - kMargin) * Range() / Travel();
  if (value >= minValue_ && value <= maxValue_) SetProgress(static_cast<int>(value));
}

void TW95Slider::MouseUp(const forms::MouseEvent&) {
  dragging_ = false;
}

}  // namespace halvorn
