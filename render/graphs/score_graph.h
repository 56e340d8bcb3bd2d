// A table with a label, a bar and a score in each row: for the sections, or the groups of one.
#pragma once

#include <vector>

#include "render/graphs/graph_style.h"

namespace krv {

struct ScoreGraphRow {
  std::string label;
  double score = 0;
  int decimals = kGeneralFormat;
};

struct ScoreGraphData {
  std::string title;
  std::vector<ScoreGraphRow> rows;
  ScoreRange axis;
};

enum class Framed { No, Yes };

// Measured for one device.
class ScoreGraph {
 public:
  // All three fail fatally.
  static Result<ScoreGraph> BuildScoreGraph(const TestData& test, gui::Surface& surface,
                                            Framed framed, ScoreGraphData data);
  static Result<ScoreGraph> BuildSectionScoreGraph(const TestData& test, gui::Surface& surface,
                                                   Framed framed);
  static Result<ScoreGraph> BuildGroupScoreGraph(TestData& test, gui::Surface& surface,
                                                 Framed framed, std::string_view sectionName);

  const std::vector<ScoreGraphRow>& rows() const { return data_.rows; }
  int rowPitch() const { return metrics_.rowPitch; }
  // What it needs, when offered that width.
  gui::Size SizeFor(int width) const;

  // As many rows as there are, from the top of the rectangle.
  void DrawScoreGraph(gui::Surface& surface, gui::Rect rect) const;

 private:
  struct Columns {
    int labelStart = 0;
    int labelEnd = 0;
    int barStart = 0;
    int barEnd = 0;
    int scoreEnd = 0;
  };

  ScoreGraph(ScoreGraphData data, const gui::Surface& surface)
      : data_(std::move(data)), font_(surface.font), metrics_(surface) {}

  Columns ColumnsIn(const gui::Rect& rect) const;
  void DrawScoreGraphAxis(gui::Surface& surface, const Columns& columns, int y) const;
  void DrawScoreGraphRow(gui::Surface& surface, const Columns& columns, int y,
                         const ScoreGraphRow& row) const;
  void DrawLabel(gui::Surface& surface, const Columns& columns, int y, std::string_view text) const;

  ScoreGraphData data_;
  gui::Font font_;
  GraphMetrics metrics_;
  bool framed_ = false;
  bool showsNumbers_ = false;
  bool incomplete_ = false;
  std::string cutOffMark_;
  std::string scoreHeading_;
  int scoreColumnWidth_ = 0;
  int minimumWidth_ = 0;
};

}  // namespace krv
