/*
 * Finds the range of raw scores for a section by adding up the lowest and the highest score of
 * each item that counts. MaxScoreOfItem chooses the calculation by the same tests on form and
 * groups as the scoring in item_score.cpp, so a change to one needs a look at the other.
 * ScoreByRawScore uses the sum as the raw range when the section states none.
 */
#include "engine/scoring/raw_range.h"

#include <algorithm>
#include <span>

#include "engine/scoring/answer_form.h"

namespace krv {
namespace {

RawRange Widened(RawRange range, double score) {
  return {std::min(range.lowest, score), std::max(range.highest, score)};
}

// Starts from the unanswered score and not from 0: unanswered 1 with weights 2 and 3 gives 1 to 3.
RawRange RangeOver(double unanswered, std::span<const float> weights) {
  RawRange range{unanswered, unanswered};
  for (const float weight : weights) range = Widened(range, weight);
  return range;
}

// Over every number of options that may be chosen.
RawRange SumBestOptionScores(std::span<const float> ascending, int fewest, int most) {
  // The weights must be sorted, and `most` may not exceed their number. Every count is tried,
  // because negative weights can make a middle one best: for -2, 1 and 4 the largest sums are 4, 5
  // and 3.
  RawRange range;
  double smallest = 0;
  double largest = 0;
  for (int chosen = 1; chosen <= most; ++chosen) {
    smallest += ascending[chosen - 1];
    largest += ascending[ascending.size() - chosen];
    // Counts below the fewest still build up the sums but do not widen the range.
    if (chosen >= fewest) range = Widened(Widened(range, smallest), largest);
  }
  return range;
}

RawRange RangeOfLetters(const ItemEntry& item) {
  const int count = item.optionCount();
  // std::clamp below needs an upper bound of at least 1.
  if (count == 0) return {};
  std::vector<float> weights = item.weights;
  std::ranges::sort(weights);
  const int fewest = std::clamp(item.minAnswers, 1, count);
  const int most = item.maxAnswers > 0 ? std::min(item.maxAnswers, count) : count;
  switch (item.combinationMode) {
    // With weights 1, 2, 5 and at least two chosen, the maximum cannot fall below 2, nor the
    // minimum rise above 2.
    case CombinationMode::Maximum: return {weights[fewest - 1], weights.back()};
    case CombinationMode::Minimum: return {weights.front(), weights[count - fewest]};
    default: return SumBestOptionScores(weights, fewest, most);
  }
}

RawRange RangeOfGroups(const ItemEntry& item) {
  RawRange range;
  double running = item.noResponseScore;
  for (const AnswerGroup& group : item.groups) {
    std::span<const float> weights;
    // A group without options keeps an empty span, so its range is its unanswered score alone.
    if (group.optionCount > 0) {
      weights = std::span(item.weights).subspan(group.firstOption, group.optionCount);
    }
    const RawRange own = RangeOver(group.unansweredScore, weights);
    if (item.combinationMode == CombinationMode::Sum) {
      range = {range.lowest + own.lowest, range.highest + own.highest};
    } else {
      running = item.combinationMode == CombinationMode::Maximum ? std::max(running, own.highest)
                                                                 : std::min(running, own.lowest);
      range = Widened(range, running);
    }
  }
  return range;
}

Result<RawRange> MaxScoreOfItem(const ItemEntry& item) {
  if (!item.flags.Has(ItemFlag::WeightedComponents)) {
    return RawRange{std::min(0.0f, item.noResponseScore),
                    std::max(item.weight, item.noResponseScore)};
  }
  const AnswerForm form = TRY(CheckAnswerForm(item));
  const RawRange range =
      form == AnswerForm::SetOfLetters         ? Widened(RangeOfLetters(item), item.noResponseScore)
      : item.flags.Has(ItemFlag::AnswerGroups) ? RangeOfGroups(item)
                                               : RangeOver(item.noResponseScore, item.weights);
  // The parts are worked out before the item's weight: 0 to 3 with weight 2 becomes 0 to 6.
  return RawRange{range.lowest * item.weight, range.highest * item.weight};
}

}  // namespace

// A section without such items gives 0 to 0, a width that the caller cannot divide by.
Result<RawRange> MaxRawScore(const TestData& test, int section) {
  RawRange total;
  for (const ItemEntry& item : test.items) {
    if (item.section != section || !item.Counts() || item.type == ItemType::Information) {
      continue;
    }
    const RawRange range = TRY(MaxScoreOfItem(item));
    total.lowest += range.lowest;
    total.highest += range.highest;
  }
  return total;
}

}  // namespace krv
