// Estimates a candidate's ability under the three-parameter logistic model.
#pragma once

#include <array>
#include <optional>

namespace krv {

struct ItemParameters {
  double discrimination = 0;  // a
  double difficulty = 0;      // b
  double guessing = 0;        // c
};

struct AbilityEstimate {
  double ability = 0;
  double standardError = 0;
};

// One sequence of responses, accumulated on a grid of abilities from -4 to +4.
class AbilityEstimator {
 public:
  static constexpr int kGridPoints = 33;

  // Starts a new sequence: with a normal prior, or with none when the deviation is 0.
  void SetAbilityPrior(double mean, double deviation);
  // Adds one response.
  AbilityEstimate EstimateAbility(const ItemParameters& item, bool correct);

 private:
  struct GridPlace {
    double ability;
    double position;  // counted from 1
  };

  void AddResponse(const ItemParameters& item, bool correct);
  double PlaceAtZeroBelow(int point);
  double StepOffGrid(int direction);

  // Indexed by position, so element 0 is unused.
  std::array<double, kGridPoints + 1> slope_{};  // of the log-likelihood
  std::array<double, kGridPoints + 1> information_{};
  std::optional<GridPlace> previous_;
};

// The normal deviate, to two decimals, that leaves the probability in the upper tail. The
// probability is taken down to a whole percent between 1 and 49.
double ZForProbability(double probability);

}  // namespace krv
