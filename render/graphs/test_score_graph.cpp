/*
 * Draws a framed box in which the candidate's score, and for a graded test the required score,
 * appear as bars over a tick scale. The height function and the drawing share the frame width and
 * count in row heights, so both need the same font and surface settings. Drawing goes from back to
 * front: frame, white box, bars, and last the ticks, which run across the bars.
 */
#include "render/graphs/test_score_graph.h"

#include "engine/common/resource_string.h"

namespace krv {
namespace {

constexpr gui::Color kRequiredColour{0, 0, 255};
constexpr gui::Color kPassColour{0, 255, 0};
constexpr gui::Color kFailColour{255, 0, 0};

// One row above the box, three for the box, one for the long ticks and one for their numbers; the
// last stays free at the bottom.
constexpr int kGraphRows = 7;
constexpr int kBoxRows = 3;
// Room for the half of the highest number that stands to the right of the box, as numbers are
// centred on their ticks.
constexpr int kCharactersAfterBox = 3;
constexpr int kMostTickIntervals = 10;

int FrameWidth(const GraphMetrics& metrics) {
  return 2 * metrics.unit;
}

// Refers to the surface without owning it, so it must not outlive the drawing call.
struct Plot {
  void DrawLabel(int y, std::string_view label) const {
    surface.TextOut({box.left - metrics.characterWidth - surface.TextWidth(label), y}, label);
  }

  void DrawBar(int y, double score, const gui::Brush& brush) const {
    const int length = BarLength(score, range, box.width());
    if (length == 0) return;
    surface.brush = brush;
    surface.Rectangle(gui::Rect::At({box.left, y}, {length, metrics.rowHeight}));
  }

  // Relies on TickIntervals being even and at least 2: otherwise the division by half of it could
  // be by zero, or no tick would fall in the middle.
  void DrawScale(bool withNumbers) const {
    const int intervals = TickIntervals(range);
    for (int i = 0; i <= intervals; ++i) {
      // Ticks after the first move one to the left, so the last stays inside the box: with a width
      // of 200 and 10 intervals they are at 0, 19, 39 and so on to 199.
      const int x = box.left + box.width() * i / intervals - (i > 0 ? 1 : 0);
      const bool isMajor = i % (intervals / 2) == 0;
      const int end = box.bottom + (isMajor ? metrics.rowHeight : metrics.rowHeight / 2);
      surface.Line({x, box.top}, {x, end});
      if (!isMajor || !withNumbers) continue;
      const std::string number = std::to_string(i == 0           ? range.low
                                                : i == intervals ? range.high
                                                                 : (range.low + range.high) / 2);
      surface.TextOut({x - surface.TextWidth(number) / 2, end}, number);
    }
  }

  gui::Surface& surface;
  GraphMetrics metrics;
  ScoreRange range;
  gui::Rect box;
};

}  // namespace

// Reduces the width to at most 10 parts, then rounds up to even: 100 gives 10, 40 gives 8, and 25
// gives 5 and so 6. An empty range counts as 1 and gives 2.
int TickIntervals(ScoreRange range) {
  int intervals = std::max(1, range.Width());
  while (intervals > kMostTickIntervals) intervals /= intervals < 50 ? 5 : 10;
  return intervals + intervals % 2;
}

int TestScoreGraphHeight(gui::Surface& surface, const gui::Font& font) {
  const auto saved = surface.Save();
  surface.font = font;
  const GraphMetrics metrics(surface);
  return 2 * FrameWidth(metrics) + kGraphRows * metrics.rowHeight;
}

Status DrawTestScoreGraph(const TestData& test, gui::Surface& surface, const gui::Font& font,
                          const gui::Rect& rect) {
  // Both texts are fetched before anything is drawn, so a failure leaves the surface untouched.
  const std::string requiredLabel = TRY(RequireString(Message::RequiredScore));
  const std::string ownLabel = TRY(RequireString(Message::YourScore));
  const auto saved = surface.Save();
  SelectGraphTools(surface, font);
  const GraphMetrics metrics(surface);

  surface.pen = GraphPen(FrameWidth(metrics));
  surface.brush = {surface.device().isMonochrome ? gui::kWhite : gui::kLightGray};
  surface.Rectangle(rect);

  const gui::Rect inner = rect.Grown(-FrameWidth(metrics), -FrameWidth(metrics));
  const int labelWidth = std::max(surface.TextWidth(requiredLabel), surface.TextWidth(ownLabel));
  const int left = inner.left + labelWidth + 2 * metrics.characterWidth;
  // In a narrow rectangle the box shrinks to no width instead of turning inside out.
  const int right = std::max(left, inner.right - kCharactersAfterBox * metrics.characterWidth);
  const int top = inner.top + metrics.rowHeight;
  const Plot plot{surface,
                  metrics,
                  test.settings.testRange,
                  {left, top, right, top + kBoxRows * metrics.rowHeight}};
  surface.pen = GraphPen(metrics.unit);
  surface.brush = {gui::kWhite};
  surface.Rectangle(plot.box);

  // Spaces two bars evenly. With a row height of 15 the box spans 15 to 60 and the step is 20, so
  // the bars take 20 to 35 and 40 to 55, with 5 free around each. A lone bar starts at 30, in the
  // middle.
  const int step = 4 * metrics.rowHeight / 3;
  if (test.settings.graded) {
    plot.DrawLabel(inner.top + step, requiredLabel);
    plot.DrawBar(inner.top + step, test.settings.passRule.passScore,
                 BarBrush(surface, kRequiredColour, gui::BrushStyle::DiagonalCross));
  }
  const int y = inner.top + 2 * (test.settings.graded ? step : metrics.rowHeight);
  plot.DrawLabel(y, ownLabel);
  if (test.results.grade != ResultGrade::Incomplete) {
    // Every complete result other than Fail gets the pass colour.
    const gui::Color colour = test.results.grade == ResultGrade::Fail ? kFailColour : kPassColour;
    plot.DrawBar(y, test.results.score,
                 BarBrush(surface, colour, gui::BrushStyle::BackwardDiagonal));
  }
  plot.DrawScale(test.settings.showScore);
  return {};
}

}  // namespace krv
