/*
 * Moves results between raw points, abilities and reporting ranges. A section's score leaves by
 * one of two ways: ScaleSectionScore clamps it, may bend it through the cut and rounds it, while
 * ConvertScore looks it up in a table. The plain placing functions do not check their divisors; a
 * zero width shows up as a value that CheckFinite turns into a failure.
 */
#include "engine/scoring/scale.h"

#include <algorithm>
#include <cmath>

#include "engine/common/alert.h"

namespace krv {
namespace {

// The numbers by which the message names the signal and its cause.
constexpr int kFloatingPointSignal = 8;
constexpr int kInvalidOperation = 0x81;
constexpr int kDivisionByZero = 0x83;

// Keeps a score that lands on a whole number from being rounded down past it.
constexpr double kCutAllowance = 0.00001;

double PlaceInRawRange(double part, double whole, ScalePoints points) {
  const double width = static_cast<double>(points.rawMaximum) - points.rawMinimum;
  return points.rawMinimum + width * part / whole;
}

// On a range of 0 to 1000 with raw points 0 to 50, a score of 700 is 35 raw points.
double RawEquivalent(double score, const Scale& scale) {
  return PlaceInRawRange(score - scale.range.low, scale.range.Width(), scale.points);
}

double ConversionEntry(ScoringMethod method, const Performance& performance, const Scale& scale) {
  if (method == ScoringMethod::ItemResponse) return RawEquivalent(performance.score, scale);
  // Avoids 0 divided by 0 for a section in which nothing was delivered.
  if (performance.count == 0) return scale.points.rawMinimum;
  if (method == ScoringMethod::RawScore) return performance.raw;
  return PlaceInRawRange(performance.correct, performance.count, scale.points);
}

// Thresholds must ascend, since the search stops at the first one not reached. The first is not
// tested: with 0, 10 and 20, an entry of 15 takes the second row and -3 the first.
double LookupScoreConversion(const ScoreConversionTable& table, double entry) {
  size_t row = 0;
  while (row + 1 < table.size() && entry >= table[row + 1].threshold) ++row;
  return table[row].value;
}

}  // namespace

Result<double> CheckFinite(double value) {
  if (std::isfinite(value)) return value;
  return FailFatally(Message::FloatingPoint, kFloatingPointSignal,
                     std::isnan(value) ? kInvalidOperation : kDivisionByZero);
}

// std::clamp would be undefined with the ends reversed.
double ClampScore(double value, double low, double high) {
  return std::max(std::min(value, high), low);
}

double PlaceInRange(double part, double whole, ScoreRange range) {
  return part * range.Width() / whole + range.low;
}

// Ability 1 with bound 4 lies 5/8 of the way up, which is 62.5 on 0 to 100.
double PlaceAbility(double ability, double bound, ScoreRange range) {
  return PlaceInRange(ClampScore(ability, -bound, bound) + bound, 2 * bound, range);
}

Result<double> RoundScore(double value, Rounding rounding) {
  TRY(CheckFinite(value));
  switch (rounding) {
    // Halves go up, below zero too: 2.5 gives 3 and -2.5 gives -2.
    case Rounding::Nearest: return std::floor(value + 0.5);
    case Rounding::Down: return std::floor(value);
    case Rounding::None: return value;
  }
  return FailFatally(Message::InternalError);
}

Result<double> ScaleSectionScore(double value, const Scale& scale) {
  const auto [low, high] = scale.range;
  value = ClampScore(TRY(CheckFinite(value)), low, high);
  // Draws the line through (rawCut, passScore) and (rawMaximum, high). With range 0 to 1000, pass
  // score 700, raw points 0 to 50 and cut 30, a value of 600 is 30 raw points and becomes 700.
  // Equal cut and maximum would divide by zero.
  if (scale.throughCut && scale.points.rawCut != scale.points.rawMaximum) {
    const double rawMaximum = scale.points.rawMaximum;
    const double shortfall = (high - scale.passScore) * (rawMaximum - RawEquivalent(value, scale)) /
                             (rawMaximum - scale.points.rawCut);
    // Clamped again because the allowance lifts a full score just above the top.
    value = ClampScore(TRY(CheckFinite(high - shortfall + kCutAllowance)), low, high);
  }
  return RoundScore(value, scale.rounding);
}

Result<double> ConvertScore(ScoringMethod method, const Performance& performance,
                            const Scale& scale, const ScoreConversionTable& table) {
  // Checked before the lookup, where a value that is not a number would fail each comparison and
  // quietly take the first row.
  const double entry = TRY(CheckFinite(ConversionEntry(method, performance, scale)));
  return CheckFinite(LookupScoreConversion(table, entry));
}

}  // namespace krv
