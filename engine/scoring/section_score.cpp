/*
 * Works out a section's scores by the test's scoring method, then grades the section.
 * ScoreByMethod sends it down one path, and most paths end in ReportedScore, which uses the
 * section's conversion table if it has one and its cut otherwise. The counts, the raw score and
 * the item scores must be in place beforehand. Grading comes last because it reads the finished
 * score, ability and entered flag.
 */
#include "engine/scoring/section_score.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/scoring/raw_range.h"
#include "engine/scoring/scale.h"
#include "engine/scoring/tdadapt.h"

namespace krv {
namespace {

// The range is passed in because the same section is placed on both the sections' range and the
// test's.
Scale ScaleOf(const SectionEntry& section, ScoreRange range) {
  return {.throughCut = section.flags.Has(SectionFlag::Scaled),
          .rounding = section.rounding,
          .passScore = section.passScore,
          .points = section.scale,
          .range = range};
}

// From a score in the sections' range: through the section's table, or else through its cut.
Result<double> ReportedScore(const TestSettings& settings, const SectionEntry& section,
                             ScoringMethod method, double score) {
  const Scale scale = ScaleOf(section, settings.sectionRange);
  if (section.conversion.empty()) return ScaleSectionScore(score, scale);
  return ConvertScore(method, {score, section.rawScore, section.correctCount, section.delivered},
                      scale, section.conversion);
}

Status ScoreEmptySection(const TestSettings& settings, SectionEntry& section) {
  // Must be read before entered is cleared. FeedsRunningEstimate accepts either flag, so items of
  // a section left out here can still count towards the running estimate.
  section.leftOutAsEmpty = section.entered;
  section.entered = false;
  section.score = settings.sectionRange.low;
  if (section.conversion.empty()) {
    section.testScaleScore = settings.testRange.low;
    section.rawScore = section.scale.rawMinimum;
  } else {
    section.score = TRY(ReportedScore(settings, section, settings.scoringMethod, section.score));
  }
  return {};
}

// Passes ItemResponse whatever method the test uses, so that a conversion table is entered with
// the score made from the ability and not with counts.
Status AbilityToScale(const TestSettings& settings, SectionEntry& section, double bound) {
  section.rawScore = ClampScore(section.ability, -bound, bound);
  section.testScaleScore = PlaceAbility(section.ability, bound, settings.testRange);
  section.score = TRY(ReportedScore(settings, section, ScoringMethod::ItemResponse,
                                    PlaceAbility(section.ability, bound, settings.sectionRange)));
  return {};
}

Status ScaleAdaptiveSection(TestData& test, int index) {
  SectionEntry& section = test.sections[index];
  // A fresh estimator on every call: scoring the section again starts from the prior and does not
  // add the responses twice.
  AbilityEstimator estimator;
  estimator.SetAbilityPrior(section.priorMean, section.priorDeviation);
  // Stands as the result if no item belongs to the section.
  section.ability = section.priorMean;
  for (const ItemEntry& item : test.items) {
    // A section of kind Empty also takes in items from other sections that refer to it.
    const bool belongs = item.section == index || (section.kind == SectionKind::Empty &&
                                                   std::ranges::count(item.sectionRefs, index) > 0);
    if (!belongs || !item.Counts() || item.IsUnfilledSlot()) continue;
    // Reads item.score, so the items must have been scored before.
    const AbilityEstimate estimate = TRY(UpdateAbilityEstimate(test, item, estimator));
    section.ability = estimate.ability;
    section.standardError = estimate.standardError;
  }
  return AbilityToScale(test.settings, section, test.settings.abilityBound);
}

// Dividing by delivered is sound here because ScoreByMethod has already turned away sections with
// none. 30 correct of 40 gives 750 on a range of 0 to 1000.
Status ScoreByProportion(const TestSettings& settings, SectionEntry& section) {
  const auto placeIn = [&](ScoreRange range) {
    return PlaceInRange(section.correctCount, section.delivered, range);
  };
  Scale testScale = ScaleOf(section, settings.testRange);
  // On the test's scale the raw cut has to land on the test's pass score, not the section's.
  testScale.passScore = settings.passRule.passScore;
  section.testScaleScore = TRY(ScaleSectionScore(placeIn(settings.testRange), testScale));
  section.score =
      TRY(ReportedScore(settings, section, settings.scoringMethod, placeIn(settings.sectionRange)));
  return {};
}

// The test-scale score is the raw score here, so it is clamped with it.
Result<double> ScoreByRawScore(const TestData& test, SectionEntry& section, int index) {
  const TestSettings& settings = test.settings;
  if (!section.conversion.empty()) {
    return ReportedScore(settings, section, ScoringMethod::RawScore, section.rawScore);
  }
  const bool rangeStated = section.flags.Has({SectionFlag::Scaled, SectionFlag::RawRangeGiven});
  // With no range to convert from or to, the raw score itself is taken as a value on the test's
  // range.
  if (!rangeStated && !settings.sectionRangeGiven) {
    return ScaleSectionScore(section.rawScore, ScaleOf(section, settings.testRange));
  }

  RawRange raw{section.scale.rawMinimum, section.scale.rawMaximum};
  if (rangeStated) {
    section.rawScore = ClampScore(section.rawScore, raw.lowest, raw.highest);
    section.testScaleScore = section.rawScore;
  } else {
    // Nothing states the raw limits, so they are added up from the items.
    raw = TRY(MaxRawScore(test, index));
  }
  // Raw limits of -2 and 8 put a raw score of 3 halfway, at 50 on 0 to 100. Equal limits give a
  // value that is not finite, which both returns below turn into a failure.
  const double score =
      PlaceInRange(section.rawScore - raw.lowest, raw.highest - raw.lowest, settings.sectionRange);
  if (!section.flags.Has(SectionFlag::Scaled)) return RoundScore(score, section.rounding);
  return ScaleSectionScore(score, ScaleOf(section, settings.sectionRange));
}

Status ScoreByMethod(TestData& test, int index) {
  SectionEntry& section = test.sections[index];
  // Comes first, because the paths below divide by delivered or rely on an estimate from
  // responses.
  if (section.delivered == 0) return ScoreEmptySection(test.settings, section);
  if (section.kind == SectionKind::Adaptive) {
    return AbilityToScale(test.settings, section, section.abilityBound);
  }
  switch (test.settings.scoringMethod) {
    case ScoringMethod::ProportionCorrect: return ScoreByProportion(test.settings, section);
    case ScoringMethod::RawScore:
      section.score = TRY(ScoreByRawScore(test, section, index));
      return {};
    case ScoringMethod::ItemResponse:
      // A section that was not entered is scored by its counts, without loading item parameters.
      return section.entered ? ScaleAdaptiveSection(test, index)
                             : ScoreByProportion(test.settings, section);
  }
  return FailFatally(Message::InternalError);
}

}  // namespace

Result<bool> ScoreSection(TestData& test, const EvalContext& context, int index) {
  SectionEntry& section = test.sections[index];
  // Set first, so that a failure in scoring or in the pass expression leaves the section failed
  // and not with an earlier grade.
  section.grade = ResultGrade::Fail;
  TRY(ScoreByMethod(test, index));
  // Some paths have rounded this already; rounding again by the same rule changes nothing.
  section.testScaleScore = TRY(RoundScore(section.testScaleScore, section.rounding));

  // Has to follow ScoreByMethod, which clears entered when nothing was delivered; such a section
  // is therefore not undecided.
  const bool undecided = section.kind == SectionKind::Adaptive && section.entered &&
                         !CheckSectionStopRule(test, section);
  // The order sets the precedence: an ungraded section is only Taken, and an undecided one is
  // Incomplete even if it has a pass expression. The return value reports undecided in both cases.
  if (!section.flags.Has(SectionFlag::Graded)) {
    section.grade = ResultGrade::Taken;
  } else if (undecided) {
    section.grade = ResultGrade::Incomplete;
  } else if (!section.passExpression.empty()) {
    section.grade = TRY(EvalPassExpression(context, section.passExpression));
  } else {
    // Compares the score after rounding: 69.9 rounded down to 69 misses a pass score of 70, but
    // rounded to the nearest it passes.
    section.grade = PassIf(section.score >= section.passScore);
  }
  return undecided;
}

Result<ResultGrade> EvalPassExpression(const EvalContext& context, std::string_view text) {
  const Result<int32_t> value = EvalCondition(context, text);
  if (value) return PassIf(*value != 0);
  // Already shown to the user, so it is handed on without a second message.
  if (value.error().shown) return PassOn(value.error());
  return FailFatally(Message::ReportHandlerError, ReportErrorText(value.error()),
                     context.templateLineCount);
}

}  // namespace krv
