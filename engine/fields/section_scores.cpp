/*
 * Reads the section-scores object and keeps the scores of the one row that fits the current test
 * score. The values are taken from the stream in stored order, and a failure at any of them ends
 * as one fatal message.
 */
#include "engine/fields/section_scores.h"

#include "engine/common/alert.h"
#include "engine/store/pcode.h"

namespace krv {
namespace {

// The test score on the table's scale, which runs from -bound to +bound.
double TableScore(const TestData& test, double bound) {
  const ScoreRange range = test.settings.testRange;
  // A range without width would divide by zero. With a range of 0 to 100, a score of 75 and a
  // bound of 3, the result is 2 * 25 / 100 * 3 = 1.5.
  if (range.Width() == 0) return 0;
  return 2 * (test.results.score - (range.low + range.high) / 2.0) / range.Width() * bound;
}

Result<SectionScoresTable> ReadTable(const TestData& test) {
  ObjectHandle object =
      TRY(test.store->OpenObject(td::kSectionScores, test.settings.sectionScoresTable));
  SectionScoresTable table;
  const int sectionCount = TRY(ReadPcodeCount(object));
  table.range.low = TRY(ReadPcodeWord(object));
  table.range.high = TRY(ReadPcodeWord(object));
  for (int i = 0; i < sectionCount; ++i) table.sections.push_back({TRY(ReadPcodeString(object))});

  const int rowCount = TRY(ReadPcodeCount(object));
  const double score = TableScore(test, TRY(ReadPcodeFloat(object)));
  for (int row = 0; row < rowCount; ++row) {
    const float threshold = TRY(ReadPcodeFloat(object));
    // The scores are read before the threshold is tested, so the row that ends the loop is the one
    // kept. For thresholds 2, 1, 0 and a score of 1.5 that is the second. If no threshold is low
    // enough, the last row stays.
    for (auto& section : table.sections) section.score = TRY(ReadPcodeWord(object));
    if (threshold <= score) break;
  }
  return table;
}

}  // namespace

Result<SectionScoresTable> LoadSectionScoresTable(const TestData& test) {
  Result<SectionScoresTable> table = ReadTable(test);
  if (table) return table;
  return FailFatally(Message::CannotReadSectionScores, test.settings.sectionScoresTable,
                     test.store->StoreLastError());
}

}  // namespace krv
