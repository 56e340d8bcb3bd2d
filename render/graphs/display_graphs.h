// Gives displays the score graphs of a test.
#pragma once

#include "render/display/display_context.h"

namespace krv {

struct TestData;

class ScoreGraphs : public DisplayGraphs {
 public:
  // The test need not be open yet.
  explicit ScoreGraphs(TestData& test) : test_(test) {}

  Result<gui::Size> MeasureGraph(gui::Surface& surface, const DisplayElement& element) override;
  Status DrawGraph(gui::Surface& surface, const DisplayElement& element) override;

 private:
  TestData& test_;
};

}  // namespace krv
