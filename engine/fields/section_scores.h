// The table by which a test may report section scores that follow from the test score alone.
#pragma once

#include <string>
#include <vector>

#include "engine/model/test_data.h"

namespace krv {

struct SectionScoresTable {
  struct Section {
    std::string name;
    int score = 0;
  };

  ScoreRange range;  // the axis of its graph
  std::vector<Section> sections;
};

inline bool HasSectionScoresTable(const TestData& test) {
  return !test.settings.sectionScoresTable.empty();
}

// With the scores of the row for the test score as it is now. Fails fatally.
Result<SectionScoresTable> LoadSectionScoresTable(const TestData& test);

}  // namespace krv
