#include "render/graphs/display_graphs.h"

#include "render/graphs/score_graph.h"
#include "render/graphs/test_score_graph.h"

namespace krv {
namespace {

Result<ScoreGraph> BuildGraph(TestData& test, gui::Surface& surface,
                              const DisplayElement& element) {
  if (element.kind == Property::GroupScoreGraph) {
    return ScoreGraph::BuildGroupScoreGraph(test, surface, Framed::Yes, element.name);
  }
  return ScoreGraph::BuildSectionScoreGraph(test, surface, Framed::Yes);
}

}  // namespace

Result<gui::Size> ScoreGraphs::MeasureGraph(gui::Surface& surface, const DisplayElement& element) {
  if (element.kind == Property::TestScoreGraph) {
    const gui::Font font = TRY(CreateGraphFont(test_, surface));
    return gui::Size{element.size.width, TestScoreGraphHeight(surface, font)};
  }
  return TRY(BuildGraph(test_, surface, element)).SizeFor(element.size.width);
}

Status ScoreGraphs::DrawGraph(gui::Surface& surface, const DisplayElement& element) {
  if (element.kind == Property::TestScoreGraph) {
    const gui::Font font = TRY(CreateGraphFont(test_, surface));
    return DrawTestScoreGraph(test_, surface, font, element.rect);
  }
  TRY(BuildGraph(test_, surface, element)).DrawScoreGraph(surface, element.rect);
  return {};
}

}  // namespace krv
