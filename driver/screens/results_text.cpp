/*
 * Chooses, expands and paints the words that state the outcome when no results display is set.
 * BuildResultsText selects a message by grade and settings, fills in its template and adds
 * congratulations for a pass. PaintResultsText later measures that text and centres it in a frame,
 * taking nonempty congratulations as the sign of a pass.
 */
#include "driver/screens/results_text.h"

#include "driver/shell/window_layout.h"
#include "engine/common/resource_string.h"
#include "render/report/template_text.h"

namespace krv {
namespace {

using gui::TextFormat;

constexpr int kFrameWidth = 13;
constexpr int kCharactersBesideBox = 19;
constexpr int kFewestLines = 3;
// Room for an empty line and the congratulations below the verdict.
constexpr int kCongratulationLines = 2;

// The ways to say one grade.
struct Verdicts {
  Message plain;
  Message bySections;
  Message withScore;
  Message bySectionsWithScore;
  Message byCriteriaWithScore;
};

constexpr Verdicts kPassed{Message::ResultPassed, Message::ResultPassedSections,
                           Message::ResultPassedWithScore, Message::ResultPassedSectionsWithScore,
                           Message::ResultPassedCriteriaWithScore};
constexpr Verdicts kFailed{Message::ResultFailed, Message::ResultFailedSections,
                           Message::ResultFailedWithScore, Message::ResultFailedSectionsWithScore,
                           Message::ResultFailedCriteriaWithScore};

// Incomplete and Taken have words of their own; any other grade that is not Pass gets the failed
// set. When the score is shown, a pass rule by sections takes precedence over a pass expression.
Message ChooseVerdict(const TestSettings& settings, ResultGrade grade) {
  if (grade == ResultGrade::Incomplete) return Message::ResultIncomplete;
  if (grade == ResultGrade::Taken) {
    return settings.showScore ? Message::ResultTakenWithScore : Message::ResultTaken;
  }
  const Verdicts& verdicts = grade == ResultGrade::Pass ? kPassed : kFailed;
  const bool bySections = settings.passRule.kind == PassRuleKind::EverySection;
  if (!settings.showScore) return bySections ? verdicts.bySections : verdicts.plain;
  if (bySections) return verdicts.bySectionsWithScore;
  return settings.passExpression.empty() ? verdicts.withScore : verdicts.byCriteriaWithScore;
}

}  // namespace

Result<ResultsText> BuildResultsText(Run& run) {
  const ResultGrade grade = run.test.results.grade;
  const std::string pattern = TRY(RequireString(ChooseVerdict(run.test.settings, grade)));
  ResultsText text;
  text.verdict = TRY(ExpandTemplateText(run, pattern, TemplateLayout::Raw, FieldOutputMode::Ansi));
  if (grade == ResultGrade::Pass) {
    text.congratulations = TRY(RequireString(Message::Congratulations));
  }
  return text;
}

void PaintResultsText(gui::Surface& surface, const gui::Rect& area, const ResultsText& text) {
  const gui::TextMetrics metrics = surface.Metrics();
  const bool passed = !text.congratulations.empty();
  const gui::TextFormats wrapped{TextFormat::WordBreak, TextFormat::NoPrefix};

  // Narrowed before measuring, because the width decides where the verdict wraps. An average
  // character width of 7 gives -(19 + 1) * 7 = -140; the extra character is the gap between text
  // and frame.
  gui::Rect inner = area.Grown(-(kCharactersBesideBox + 1) * metrics.averageWidth, 0);
  const gui::Size block = surface.MeasureText(text.verdict, inner.width(), wrapped);
  const int height = std::max(kFewestLines * metrics.height,
                              block.height + (passed ? kCongratulationLines * metrics.height : 0));
  inner.top += (area.height() - height) / 2;
  inner.bottom = inner.top + height;
  DrawFrame3D(surface,
              inner.Grown(metrics.averageWidth + kFrameWidth, metrics.height + kFrameWidth));

  const auto saved = surface.Save();
  surface.textColor = gui::system_color::kButtonText;
  surface.opaqueBackground = false;
  // A pass puts the verdict at the top, as the last line is reserved for the congratulations.
  // Otherwise it is centred: a block of 16 in a box of 48 starts at 16.
  const gui::Point at{(inner.width() - block.width) / 2, passed ? 0 : (height - block.height) / 2};
  surface.DrawText(gui::Rect::At(inner.topLeft() + at, block), text.verdict, wrapped);
  // From here the rectangle covers just the bottom line of the box.
  inner.top = inner.bottom - metrics.height;
  surface.DrawText(inner, text.congratulations,
                   {TextFormat::Center, TextFormat::SingleLine, TextFormat::NoPrefix});
}

}  // namespace krv
