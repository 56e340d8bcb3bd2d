/*
 * Estimates ability from responses by keeping, at each point of a fixed grid, the slope of the
 * log-likelihood and the information. SetAbilityPrior starts afresh, and each EstimateAbility adds
 * one response and moves the estimate to where the slope falls through zero, or by a fixed step if
 * that is not found inside the grid. ZForProbability is a separate table lookup.
 */
#include "engine/scoring/estimator.h"

#include <algorithm>
#include <cmath>

namespace krv {
namespace {

constexpr double kLogisticScale = 1.7;
constexpr double kGridStep = 0.25;
constexpr double kGridBound = 4.0;
constexpr int kLastPoint = AbilityEstimator::kGridPoints;
constexpr int kCentrePoint = 17;
constexpr int kOffGridPoints = 2;

// Points count from 1: point 1 is -4, point 17 is 0 and point 33 is 4.
constexpr double AbilityAt(int point) {
  return kGridStep * (point - 1) - kGridBound;
}

}  // namespace

void AbilityEstimator::SetAbilityPrior(double mean, double deviation) {
  *this = {};
  // A deviation of zero means no prior. The reset above has still dropped all responses and the
  // previous estimate.
  if (deviation == 0) return;
  const double variance = deviation * deviation;
  for (int point = 1; point <= kLastPoint; ++point) {
    information_[point] = 1 / variance;
    slope_[point] = -(AbilityAt(point) - mean) / variance;
  }
}

AbilityEstimate AbilityEstimator::EstimateAbility(const ItemParameters& item, bool correct) {
  AddResponse(item, correct);
  int firstFalling = kLastPoint;
  while (firstFalling > 1 && !(slope_[firstFalling - 1] > 0)) --firstFalling;

  // The scan comes down from the top, so if the slope crosses zero more than once, the highest
  // crossing is used.
  const double information = firstFalling == 1            ? StepOffGrid(-1)
                             : firstFalling == kLastPoint ? StepOffGrid(+1)
                                                          : PlaceAtZeroBelow(firstFalling);
  return {previous_->ability, 1 / std::sqrt(information)};
}

void AbilityEstimator::AddResponse(const ItemParameters& item, bool correct) {
  const double a = kLogisticScale * item.discrimination;
  const double c = item.guessing;
  const auto add = [&](int point, double odds) {
    // Three-parameter logistic model: with c = 0.2 and odds of 1, the divisor is 2 and p is 0.6. A
    // correct response then adds a/3 to the slope, a wrong one takes a/2 away, and either adds
    // a²/6 to the information. A guessing value of 1 would divide by zero.
    const double divisor = 1 + 1 / odds;
    const double p = c + (1 - c) / divisor;
    slope_[point] += a * (p - c) * (correct - p) / ((1 - c) * p);
    information_[point] += a * a * (1 - c) / ((c + odds) * divisor * divisor);
  };

  // One grid step multiplies the odds by a constant, so two calls of exp serve the whole grid. At
  // the centre ability is 0, which leaves only the difficulty in the exponent.
  const double factor = std::exp(kGridStep * a);
  double above = std::exp(-a * item.difficulty);
  double below = above;
  add(kCentrePoint, above);
  for (int distance = 1; distance < kCentrePoint; ++distance) {
    add(kCentrePoint + distance, above *= factor);
    add(kCentrePoint - distance, below /= factor);
  }
}

// This and StepOffGrid move the estimate and return the information there. Their positions and
// interpolations are not alike, and must stay so: pass marks are calibrated against them.
double AbilityEstimator::PlaceAtZeroBelow(int point) {
  if (slope_[point] == 0) {
    previous_ = {AbilityAt(point), static_cast<double>(point)};
    return information_[point];
  }
  // The slope is positive at point - 1 and negative here, so the fraction lies between 0 and 1.
  // For point 21 with slopes 0.3 and -0.1 it is 0.75, which gives steps of 19.75 and an ability of
  // 0.9375.
  const double fraction = slope_[point - 1] / (slope_[point - 1] - slope_[point]);
  const double steps = point - 2 + fraction;
  previous_ = {kGridStep * steps - kGridBound, steps};
  return information_[point - 1] + (information_[point] - information_[point - 1]) * fraction;
}

// The likelihood has no peak on the grid.
double AbilityEstimator::StepOffGrid(int direction) {
  if (!previous_) {
    previous_ = {0, kCentrePoint};
    return information_[kCentrePoint];
  }
  // The estimate moves by 0.5 and stops at the bound: 3.75 goes to 4, not 4.25.
  const double ability = previous_->ability + direction * kOffGridPoints * kGridStep;
  const double position = previous_->position + direction * kOffGridPoints;
  previous_ = {std::clamp(ability, -kGridBound, kGridBound),
               std::fmin(std::fmax(position, 1), kLastPoint)};

  const int point = static_cast<int>(previous_->position);
  const double fraction = previous_->position - point;
  if (fraction == 0) return information_[point];
  // A fractional position counts from 0 and so lies one below its point, hence the 1 added.
  // Position 21.75 is read at 22.75, on the line through points 21 and 22. As the position is
  // clamped, point + 1 is still on the grid.
  return information_[point] + (information_[point + 1] - information_[point]) * (fraction + 1);
}

double ZForProbability(double probability) {
  // For 1, 2, ... 49 percent.
  static constexpr std::array kDeviates{2.33, 2.05, 1.88, 1.75, 1.64, 1.55, 1.48, 1.41, 1.34, 1.28,
                                        1.23, 1.17, 1.13, 1.08, 1.04, 0.99, 0.95, 0.92, 0.88, 0.84,
                                        0.81, 0.77, 0.74, 0.71, 0.67, 0.64, 0.61, 0.58, 0.55, 0.52,
                                        0.50, 0.47, 0.44, 0.41, 0.39, 0.36, 0.33, 0.31, 0.28, 0.25,
                                        0.23, 0.20, 0.18, 0.15, 0.13, 0.10, 0.08, 0.05, 0.03};
  // A test stores its confidence as a float, so that 1 - 0.99f falls just short of 0.01.
  constexpr double kFloatSlack = 1e-7;
  // Finds the highest whole percentage not above the probability: 0.055 gives 5 percent and 1.64.
  // Anything under 0.01 gets 2.33, and anything from 0.49 up gets 0.03.
  size_t percent = kDeviates.size();
  while (percent > 1 && percent / 100.0 > probability + kFloatSlack) --percent;
  return kDeviates[percent - 1];
}

}  // namespace krv
