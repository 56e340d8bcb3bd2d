/*
 * Turns section or group scores into a table of labels, bars and numbers, in two phases: building
 * measures everything for one surface, drawing only places it. The section and group builders
 * gather titled rows and a range, then hand them to the common builder, which picks the font and
 * fixes the column widths. Drawing derives the column positions from those widths and the
 * rectangle, then goes down one row pitch at a time, heading first. The same surface settings have
 * to hold in both phases, since the widths are not measured again.
 */
#include "render/graphs/score_graph.h"

#include "engine/common/alert.h"
#include "engine/common/format_number.h"
#include "engine/common/resource_string.h"
#include "engine/dialogs/fit_text.h"
#include "engine/fields/section_scores.h"

namespace krv {
namespace {

// In characters.
constexpr int kBarWidth = 20;
constexpr int kColumnGap = 2;
constexpr int kEdgeGap = 1;
constexpr int kNarrowestScore = 4;

// Counts characters of the formatted number, not widths as above. The cut comes before the text is
// fitted to its column.
constexpr size_t kLongestScoreText = 31;

// The texts that a graph shows are stored in OEM when the test names no character set.
std::string InAnsi(const TestData& test, const std::string& text) {
  return test.text.TestCharsetActive ? text : sys::OemToAnsi(text);
}

// An Empty section counts without having been entered or having delivered anything, but it too
// needs the ShowScore flag.
bool HasGraphRow(const SectionEntry& section) {
  const bool counts =
      (section.entered && section.delivered > 0) || section.kind == SectionKind::Empty;
  return counts && section.flags.Has(SectionFlag::ShowScore);
}

// Measures in the surface's current font, so the graph's font must be selected before the call.
void TextOutRightAligned(gui::Surface& surface, gui::Point end, std::string_view text) {
  surface.TextOut({end.x - surface.TextWidth(text), end.y}, text);
}

}  // namespace

// The graph font goes into the surface before the constructor runs, because the constructor copies
// the font and takes the metrics from there. The headings are measured in it too; with another
// font the columns would not fit the text drawn later.
Result<ScoreGraph> ScoreGraph::BuildScoreGraph(const TestData& test, gui::Surface& surface,
                                               Framed framed, ScoreGraphData data) {
  const auto saved = surface.Save();
  surface.font = TRY(CreateGraphFont(test, surface));
  ScoreGraph graph(std::move(data), surface);
  graph.framed_ = framed == Framed::Yes;
  graph.showsNumbers_ = test.settings.showScore;
  graph.incomplete_ = test.results.grade == ResultGrade::Incomplete;

  const std::string labelHeading = TRY(RequireString(Message::SectionTitleHeading));
  graph.cutOffMark_ = TRY(RequireString(Message::Ellipsis));
  const int character = graph.metrics_.characterWidth;
  if (graph.showsNumbers_) {
    graph.scoreHeading_ = TRY(RequireString(Message::ScoreHeading));
    // The column includes the gap to its left, so the bars can end exactly where it begins.
    // Without numbers it stays 0 and the bars reach to the edge gap.
    graph.scoreColumnWidth_ =
        std::max(surface.TextWidth(graph.scoreHeading_), kNarrowestScore * character) +
        kColumnGap * character;
  }
  // With characters 8 wide, a score column of 56 and a heading of 60, this is 24 * 8 + 56 + 60 =
  // 308, which leaves the labels exactly 60. Other titles and labels do not widen the graph; they
  // are cut to the column.
  graph.minimumWidth_ = (kBarWidth + kColumnGap + 2 * kEdgeGap) * character +
                        graph.scoreColumnWidth_ + surface.TextWidth(labelHeading);
  return graph;
}

// A section scores table, when the test has one, supplies both the rows and the range, and its
// rows are taken unfiltered. Otherwise the test's own sections are used, less those that
// HasGraphRow turns down.
Result<ScoreGraph> ScoreGraph::BuildSectionScoreGraph(const TestData& test, gui::Surface& surface,
                                                      Framed framed) {
  ScoreGraphData data;
  data.title = TRY(RequireString(Message::SectionTitleHeading));
  if (HasSectionScoresTable(test)) {
    const SectionScoresTable table = TRY(LoadSectionScoresTable(test));
    data.axis = table.range;
    for (const SectionScoresTable::Section& section : table.sections) {
      // The decimals are left at their default, kGeneralFormat.
      data.rows.push_back({InAnsi(test, section.name), static_cast<double>(section.score)});
    }
  } else {
    data.axis = test.settings.sectionRange;
    for (const SectionEntry& section : test.sections) {
      if (!HasGraphRow(section)) continue;
      data.rows.push_back({InAnsi(test, section.title), section.score, section.decimals});
    }
  }
  return BuildScoreGraph(test, surface, framed, std::move(data));
}

// The group table is built first because the loop below dereferences test.groups; this is why the
// test is not const here. A section name that is not found is an internal error.
Result<ScoreGraph> ScoreGraph::BuildGroupScoreGraph(TestData& test, gui::Surface& surface,
                                                    Framed framed, std::string_view sectionName) {
  TRY(BuildGroupTable(test));
  const auto section = std::ranges::find(test.sections, sectionName, &SectionEntry::name);
  if (section == test.sections.end()) return FailFatally(Message::InternalError);
  ScoreGraphData data{.title = InAnsi(test, section->title), .axis = section->scoreRange};
  for (const GroupEntry& group : *test.groups) {
    // A group names its section by index, so the iterator is turned into one.
    if (group.section != section - test.sections.begin()) continue;
    data.rows.push_back({InAnsi(test, group.title), group.score, section->decimals});
  }
  return BuildScoreGraph(test, surface, framed, std::move(data));
}

// One pitch for the heading and one for each row; the offered width has no effect on the height. A
// frame adds two lines of 2 units and half a row height of space above and below: with unit 1, row
// height 16, pitch 20 and five rows, 120 + 20 = 140.
gui::Size ScoreGraph::SizeFor(int width) const {
  const int frame = framed_ ? 4 * metrics_.unit + metrics_.rowHeight : 0;
  return {std::max(width, minimumWidth_),
          metrics_.rowPitch * (static_cast<int>(rows().size()) + 1) + frame};
}

void ScoreGraph::DrawScoreGraph(gui::Surface& surface, gui::Rect rect) const {
  const auto saved = surface.Save();
  SelectGraphTools(surface, font_);
  // May reach past the right edge that was offered, when that is narrower than the minimum. The
  // bottom is left as given and matters only to the frame.
  rect.right = rect.left + SizeFor(rect.width()).width;
  int y = rect.top;
  if (framed_) {
    surface.pen = GraphPen(2 * metrics_.unit);
    surface.brush = gui::kNoBrush;
    surface.Rectangle(rect);
    y += metrics_.rowHeight / 2;
  }
  // Replaces the frame's thick pen and empty brush; this pen and the bar brush then serve the
  // heading and all rows.
  surface.pen = GraphPen(metrics_.unit);
  surface.brush = BarBrush(surface, gui::kLightGray, gui::BrushStyle::BackwardDiagonal);
  const Columns columns = ColumnsIn(rect);
  DrawScoreGraphAxis(surface, columns, y);
  for (const ScoreGraphRow& row : rows()) {
    y += metrics_.rowPitch;
    DrawScoreGraphRow(surface, columns, y, row);
  }
}

// Labels start from the left edge and everything else is counted back from the right, so the bars
// and scores keep their widths and the labels gain whatever the rectangle has to spare.
ScoreGraph::Columns ScoreGraph::ColumnsIn(const gui::Rect& rect) const {
  const int character = metrics_.characterWidth;
  Columns columns;
  columns.labelStart = rect.left + kEdgeGap * character;
  columns.scoreEnd = rect.right - kEdgeGap * character;
  columns.barEnd = columns.scoreEnd - scoreColumnWidth_;
  columns.barStart = columns.barEnd - kBarWidth * character;
  columns.labelEnd = columns.barStart - kColumnGap * character;
  return columns;
}

void ScoreGraph::DrawScoreGraphAxis(gui::Surface& surface, const Columns& columns, int y) const {
  const int ruleY = y + metrics_.rowHeight - metrics_.unit;
  const auto underline = [&](int from, int to) { surface.Line({from, ruleY}, {to, ruleY}); };
  DrawLabel(surface, columns, y, data_.title);
  underline(columns.labelStart, columns.labelEnd);
  if (!showsNumbers_) return;
  surface.TextOut({columns.barStart, y}, std::to_string(data_.axis.low));
  TextOutRightAligned(surface, {columns.barEnd, y}, std::to_string(data_.axis.high));
  underline(columns.barStart, columns.barEnd);
  TextOutRightAligned(surface, {columns.scoreEnd, y}, scoreHeading_);
  // Skips the gap that is part of the score column, so this rule does not join the one under the
  // range.
  underline(columns.barEnd + kColumnGap * metrics_.characterWidth, columns.scoreEnd);
}

void ScoreGraph::DrawScoreGraphRow(gui::Surface& surface, const Columns& columns, int y,
                                   const ScoreGraphRow& row) const {
  DrawLabel(surface, columns, y, row.label);
  const int top = y + metrics_.unit;
  const int bottom = y + metrics_.rowHeight - metrics_.unit;
  const int length =
      incomplete_ ? 0 : BarLength(row.score, data_.axis, columns.barEnd - columns.barStart);
  // A bar as short as the pen is wide is still a bar; only no bar at all is a line.
  if (length > 0) {
    surface.Rectangle({columns.barStart, top, columns.barStart + length, bottom});
  } else {
    // Marks where the bar would start, also for an incomplete test, whose rows show no number
    // either.
    surface.Line({columns.barStart, top}, {columns.barStart, bottom});
  }
  if (incomplete_ || !showsNumbers_) return;
  const std::string score = FormatNumber(row.score, row.decimals).substr(0, kLongestScoreText);
  // The full column width is allowed, gap included, so a long number may come up to the end of the
  // bars before it is cut.
  TextOutRightAligned(surface, {columns.scoreEnd, y},
                      FitTextToWidth(surface, score, scoreColumnWidth_, cutOffMark_));
}

void ScoreGraph::DrawLabel(gui::Surface& surface, const Columns& columns, int y,
                           std::string_view text) const {
  surface.TextOut(
      {columns.labelStart, y},
      FitTextToWidth(surface, text, columns.labelEnd - columns.labelStart, cutOffMark_));
}

}  // namespace krv
