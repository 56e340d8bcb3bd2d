// The ability estimate, and the rule by which an adaptive section stops.
#include "engine/scoring/tdadapt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace krv {
namespace {

// With a = 1, b = 0 and c = 0 the most likely ability solves x = 1.7 * (1 - p). At 0.506, p is
// 0.703 and both sides agree. The error is 1 / sqrt(1 + 1.7 * 1.7 * p * (1 - p)) = 0.790, the
// leading 1 coming from the prior.
TEST(Estimator, OneRightAnswerAgainstAStandardPrior) {
  AbilityEstimator estimator;
  estimator.SetAbilityPrior(0, 1);
  const AbilityEstimate estimate = estimator.EstimateAbility({1, 0, 0}, true);
  EXPECT_NEAR(estimate.ability, 0.506, 0.001);
  EXPECT_NEAR(estimate.standardError, 0.790, 0.001);
}

TEST(Estimator, AgreesWithASearchForTheMostLikelyAbility) {
  const std::pair<ItemParameters, bool> responses[] = {{{1.2, -1, 0.2}, true},
                                                       {{0.8, 0.5, 0.25}, true},
                                                       {{1.5, 1.5, 0.1}, false},
                                                       {{1.0, 0.8, 0.2}, true}};
  // The normal prior with mean 0.5 and deviation 1.5. Constant terms are left out, as they do not
  // move the maximum.
  const auto logPosterior = [&](double ability) {
    double sum = -std::pow((ability - 0.5) / 1.5, 2) / 2;
    for (const auto& [item, right] : responses) {
      const auto [a, b, c] = item;
      // The three-parameter logistic model: c is the chance of a right answer at very low ability.
      const double p = c + (1 - c) / (1 + std::exp(-1.7 * a * (ability - b)));
      sum += std::log(right ? p : 1 - p);
    }
    return sum;
  };
  double best = -4;
  // The step is a tenth of the tolerance below, so the grid adds no error that matters.
  for (double ability = -4; ability < 4; ability += 0.001) {
    if (logPosterior(ability) > logPosterior(best)) best = ability;
  }

  AbilityEstimator estimator;
  estimator.SetAbilityPrior(0.5, 1.5);
  AbilityEstimate estimate;
  // The estimator accumulates responses, so the last call returns the estimate for all four.
  for (const auto& [item, right] : responses) estimate = estimator.EstimateAbility(item, right);
  EXPECT_NEAR(estimate.ability, best, 0.01);
}

TEST(Estimator, WithoutAPriorOneSidedAnswersStepToTheEdge) {
  for (const bool right : {true, false}) {
    AbilityEstimator estimator;
    // A deviation of 0 means no prior. Answers that are all right or all wrong then have no finite
    // best ability, so the estimate moves by 0.5 a call, starting at 0 and staying at 4 or -4 from
    // the ninth on.
    estimator.SetAbilityPrior(0, 0);
    for (int step = 0; step < 12; ++step) {
      EXPECT_EQ(estimator.EstimateAbility({1, 0, 0}, right).ability,
                std::min(0.5 * step, 4.0) * (right ? 1 : -1));
    }
  }
}

TEST(Estimator, DeviatesAreThoseOfTheNormalDistribution) {
  for (int percent = 1; percent < 50; ++percent) {
    const double z = ZForProbability(1.0 - (100 - percent) / 100.0f);
    // The upper tail of the normal distribution in percent: 100 * erfc(x / sqrt(2)) / 2.
    const auto tail = [](double x) { return 50 * std::erfc(x / std::sqrt(2)); };
    // The tail shrinks as z grows, so this holds z to within 0.005 of the exact deviate.
    EXPECT_TRUE(tail(z + 0.005) < percent && percent < tail(z - 0.005)) << percent;
  }
  // Only whole percentages from 1 to 49 have a value of their own: 0.055 gets that of 0.05, 0.5
  // that of 0.49 and 0.001 that of 0.01.
  EXPECT_EQ(ZForProbability(0.055), 1.64);
  EXPECT_EQ(ZForProbability(0.5), 0.03);
  EXPECT_EQ(ZForProbability(0.001), 2.33);
}

TEST(StopRule, WeighsLengthPrecisionAndTheLastAnswers) {
  TestData test;
  test.items.resize(10);
  SectionEntry section{.deliverCount = 5, .poolCount = 10, .standardErrorTarget = 0.3f};
  const auto stops = [&](int delivered, double ability, double standardError) {
    section.delivered = delivered;
    section.ability = ability;
    section.standardError = standardError;
    return CheckSectionStopRule(test, section);
  };
  // Four items are below the deliverCount of 5, so even a precise estimate does not stop the
  // section.
  EXPECT_FALSE(stops(4, 1, 0.1));
  EXPECT_TRUE(stops(5, 1, 0.1));
  EXPECT_FALSE(stops(9, 1, 0.5));
  // The pool of 10 is used up, which stops it although 0.5 misses the target of 0.3.
  EXPECT_TRUE(stops(10, 1, 0.5));

  section.confidence = 0.95f;
  // The precision target is still missed, but at 95% the deviate 1.64 * 0.5 = 0.82, and an ability
  // farther than that from 0 is decided.
  EXPECT_TRUE(stops(6, 0.83, 0.5));
  EXPECT_FALSE(stops(6, 0.81, 0.5));

  section.lastResponses = 2;
  test.items[3].score = 1;
  // The last two of six delivered items, indexes 4 and 5, are wrong, which contradicts an ability
  // above 0 but not one below it. The right answer at index 3 is too old to help.
  EXPECT_FALSE(stops(6, 1, 0.1));
  EXPECT_TRUE(stops(6, -1, 0.1));
  test.items[4].score = 1;
  EXPECT_TRUE(stops(6, 1, 0.1));
}

}  // namespace
}  // namespace krv
