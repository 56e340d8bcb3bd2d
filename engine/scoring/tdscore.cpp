#include "engine/scoring/tdscore.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/common/alert.h"
#include "engine/scoring/item_score.h"
#include "engine/scoring/scale.h"
#include "engine/scoring/section_score.h"
#include "engine/scoring/tdadapt.h"

namespace krv {
namespace {

// Keeps an equated score that lands on a whole number from being rounded down past it.
constexpr double kEquatingAllowance = 0.0000000001;

bool IsUndrawn(const ItemEntry& item) {
  return item.flags2.Has(ItemFlag2::OnPath) && item.flags.Has(ItemFlag::ReferenceSlot);
}

bool WasNeverPresented(const ItemEntry& item) {
  return IsUndrawn(item) ||
         (!item.flags2.Has(ItemFlag2::OnPath) && !item.flags.Has(ItemFlag::Seen));
}

void RemoveUnpresentedItems(TestData& test) {
  for (SectionEntry& section : test.sections) {
    const auto before =
        std::span(test.items).first(std::min(section.adaptiveSlot, test.itemCount()));
    section.adaptiveSlot -= std::ranges::count_if(before, WasNeverPresented);
  }
  int numbersFreed = 0;
  for (ItemEntry& item : test.items) {
    if (item.number <= 0) continue;
    if (WasNeverPresented(item)) ++numbersFreed;
    item.number -= numbersFreed;
  }
  test.itemNumberCounter -= numbersFreed;
  std::erase_if(test.items, WasNeverPresented);
}

// Says whether every slot on the path was drawn.
Result<bool> PruneUnpresentedItems(TestData& test) {
  for (ItemEntry& item : test.items) {
    if (!test.IsSection(item.section) && !item.IsUnfilledSlot()) {
      return FailFatally(Message::InternalError);
    }
    if (!item.flags2.Has(ItemFlag2::OnPath)) item.response.reset();
  }
  const bool complete = std::ranges::none_of(test.items, IsUndrawn);
  // The comment period still logs items by their places in the table.
  if (test.settings.commentPeriod == 0) RemoveUnpresentedItems(test);
  return complete;
}

void ClearTotals(TestData& test) {
  for (SectionEntry& section : test.sections) {
    if (std::exchange(section.leftOutAsEmpty, false)) section.entered = true;
    if (section.kind != SectionKind::Adaptive) section.delivered = 0;
    section.correctCount = section.unansweredCount = 0;
    section.rawScore = section.testScaleScore = 0;
  }
  TestResults& results = test.results;
  results.countedItems = results.correctItems = results.unansweredItems = 0;
  results.rawScore = 0;
}

// An item's result, or that of one of its answer groups.
struct Contribution {
  bool IsCorrect() const { return !unanswered && score > 0; }

  bool counts = false;
  bool unanswered = false;
  double score = 0;
};

void AddItemToSection(SectionEntry& section, Contribution result) {
  section.rawScore += result.score;
  section.testScaleScore += result.score;
  if (!result.counts) return;
  if (section.kind != SectionKind::Adaptive) ++section.delivered;
  section.unansweredCount += result.unanswered;
  section.correctCount += result.IsCorrect();
}

void AddToFurtherSections(TestData& test, const ItemEntry& item, Contribution result) {
  for (const int index : item.sectionRefs) AddItemToSection(test.sections[index], result);
  for (const AnswerGroup& group : item.groups) {
    result.score = group.resultScore;
    for (const int index : group.sectionRefs) AddItemToSection(test.sections[index], result);
  }
}

void AddItemToTest(TestResults& results, Contribution result) {
  ++results.countedItems;
  results.rawScore += result.score;
  results.unansweredItems += result.unanswered;
  results.correctItems += result.IsCorrect();
}

Status SumItems(TestData& test, bool rescore) {
  const TestSettings& settings = test.settings;
  // Only a test whose drawn slots are all reference slots keeps the whole-test estimate while it
  // is delivered, and an adaptive section's items never go into that one. Any other
  // item-response test is estimated here from every counted answer, so that its score follows
  // them all.
  const bool estimate = settings.scoringMethod == ScoringMethod::ItemResponse &&
                        (test.hasAdaptiveSection || !test.hasDrawnSlots);
  AbilityEstimator estimator;
  estimator.SetAbilityPrior(settings.distribution.mean, settings.distribution.standardDeviation);
  if (estimate) test.results.ability = settings.distribution.mean;

  for (ItemEntry& item : test.items) {
    const bool scored = rescore ? TRY(ScoreItem(test, item)) : item.flags.Has(ItemFlag::Scored);
    item.score = TRY(CheckFinite(WeightedScore(item)));
    item.scoreAwaitsWeight = false;
    if (!item.flags2.Has(ItemFlag2::OnPath)) continue;

    const Contribution result{scored, item.flags.Has(ItemFlag::NoAnswer), item.score};
    AddToFurtherSections(test, item, result);
    SectionEntry* section = test.SectionOf(item);
    if (!scored || !section) continue;
    AddItemToSection(*section, result);
    if (!section->entered) continue;
    AddItemToTest(test.results, result);
    if (estimate && !item.IsUnfilledSlot()) {
      const AbilityEstimate now = TRY(UpdateAbilityEstimate(test, item, estimator));
      test.results.ability = now.ability;
      test.results.standardError = now.standardError;
    }
  }
  return {};
}

// Whether the items that were drawn are enough for a grade.
bool DecideAdaptiveTest(const TestData& test) {
  const TestSettings& settings = test.settings;
  const TestResults& results = test.results;
  if (!test.hasDrawnSlots) return true;
  if (settings.decisionMinimum == 0 || results.countedItems < settings.decisionMinimum)
    return false;
  if (settings.confidence > 0) {
    const double cut =
        ComputeAbilityCut(settings, settings.passRule.passScore, settings.abilityBound);
    const double margin = ZForProbability(1.0 - settings.confidence) * results.standardError;
    if (results.ability - margin >= cut || cut - margin > results.ability) return true;
  }
  return settings.standardErrorTarget <= 0 || settings.standardErrorTarget >= results.standardError;
}

// Over the sections that count.
struct SectionTotals {
  int count = 0;
  int passed = 0;
  double testScaleSum = 0;
  int adaptiveCount = 0;
  double standardErrorSum = 0;
  bool undecided = false;
};

Result<SectionTotals> ScoreSections(TestData& test, const EvalContext& context) {
  SectionTotals totals;
  for (int index = 0; index < test.sectionCount(); ++index) {
    totals.undecided |= TRY(ScoreSection(test, context, index));
    const SectionEntry& section = test.sections[index];
    if (!section.entered) continue;
    ++totals.count;
    totals.passed += section.grade == ResultGrade::Pass;
    totals.testScaleSum += section.testScaleScore;
    if (section.kind == SectionKind::Adaptive) {
      ++totals.adaptiveCount;
      totals.standardErrorSum += section.standardError;
    }
  }
  return totals;
}

Result<double> UnscaledScore(const TestData& test, const SectionTotals& totals) {
  const TestSettings& settings = test.settings;
  if (settings.scoringMethod == ScoringMethod::ItemResponse) {
    return PlaceAbility(test.results.ability, settings.abilityBound, settings.testRange);
  }
  return RoundScore(totals.testScaleSum / totals.count,
                    settings.rounding == Rounding::None ? Rounding::None : Rounding::Nearest);
}

// The test's items taken as one pool, whatever their sections.
Result<double> ScaleRawScore(const TestSettings& settings, const TestResults& results) {
  const ScoreRange range = settings.testRange;
  if (results.countedItems == 0) return range.low;
  const double rawMinimum = settings.scale.rawMinimum;
  const double score = settings.scoringMethod == ScoringMethod::RawScore
                           ? PlaceInRange(results.rawScore - rawMinimum,
                                          settings.scale.rawMaximum - rawMinimum, range)
                           : PlaceInRange(results.correctItems, results.countedItems, range);
  if (!settings.standardScores) return score;

  const Distribution own = settings.distribution;
  const Distribution other = *settings.standardScores;
  if (own.standardDeviation == 0) return FailFatally(Message::InternalError);
  return (score - range.low - own.mean) * other.standardDeviation / own.standardDeviation +
         range.low + other.mean + kEquatingAllowance;
}

Result<double> ReportedScore(const TestData& test, double score) {
  const TestSettings& settings = test.settings;
  const TestResults& results = test.results;
  const Scale scale{.throughCut = settings.scaled,
                    .rounding = settings.rounding,
                    .passScore = settings.passRule.passScore,
                    .points = settings.scale,
                    .range = settings.testRange};
  if (settings.passRule.kind != PassRuleKind::Score) return ScaleSectionScore(score, scale);

  const ScoringMethod method =
      test.hasAdaptiveSection ? ScoringMethod::ItemResponse : settings.scoringMethod;
  if (!settings.conversion.empty()) {
    return ConvertScore(method,
                        {score, results.rawScore, results.correctItems, results.countedItems},
                        scale, settings.conversion);
  }
  if (method != ScoringMethod::ItemResponse) score = TRY(ScaleRawScore(settings, results));
  return ScaleSectionScore(score, scale);
}

Result<ResultGrade> ApplyPassRule(const PassRule& rule, double score, const SectionTotals& totals) {
  switch (rule.kind) {
    case PassRuleKind::Score: return PassIf(score >= rule.passScore);
    case PassRuleKind::EverySection: return PassIf(totals.passed == totals.count);
    case PassRuleKind::SectionCount: return PassIf(totals.passed >= rule.count);
  }
  return FailFatally(Message::InternalError);
}

Status CombineSections(TestData& test, const SectionTotals& totals) {
  TestResults& results = test.results;
  results.meanStandardError =
      totals.adaptiveCount == 0 ? 0
                                : TRY(CheckFinite(totals.standardErrorSum / totals.adaptiveCount));
  if (totals.count == 0) {
    results.score = results.rawScore = 0;
    results.grade = ResultGrade::Fail;
    return {};
  }
  results.score = TRY(ReportedScore(test, TRY(UnscaledScore(test, totals))));
  results.grade = TRY(ApplyPassRule(test.settings.passRule, results.score, totals));
  return {};
}

}  // namespace

Status ScoreTest(TestData& test, const EvalContext& context, ScoreOptions options) {
  const TestSettings& settings = test.settings;
  TestResults& results = test.results;
  const bool complete = !options.prune || TRY(PruneUnpresentedItems(test));
  ClearTotals(test);
  TRY(SumItems(test, options.rescore));
  const bool decided = complete || DecideAdaptiveTest(test);
  results.rawScore =
      ClampScore(results.rawScore, settings.scale.rawMinimum, settings.scale.rawMaximum);
  const SectionTotals totals = TRY(ScoreSections(test, context));
  TRY(CombineSections(test, totals));

  if (!settings.graded) {
    results.grade = ResultGrade::Taken;
  } else if (!decided || totals.undecided) {
    results.grade = ResultGrade::Incomplete;
  } else if (!settings.passExpression.empty()) {
    results.grade = TRY(EvalPassExpression(context, settings.passExpression));
  }
  return {};
}

}  // namespace krv
