// Puts results on a reporting scale. What fails here fails fatally.
#pragma once

#include "engine/common/failure.h"
#include "engine/model/test_settings.h"

namespace krv {

// The value itself, unless it is infinite or not a number.
Result<double> CheckFinite(double value);
// A test file may give the ends in the wrong order; the low one then wins.
double ClampScore(double value, double low, double high);
// The place in the range that lies `part` / `whole` of the way up. Dividing last keeps 29 of 100
// from rounding down to 28.
double PlaceInRange(double part, double whole, ScoreRange range);
// The same for an ability between -bound and +bound.
double PlaceAbility(double ability, double bound, ScoreRange range);

Result<double> RoundScore(double value, Rounding rounding);

struct Scale {
  bool throughCut = false;  // the raw cut is to land on the pass score
  Rounding rounding = Rounding::Down;
  double passScore = 0;
  ScalePoints points;
  ScoreRange range;
};
// Takes and gives a score in the scale's range.
Result<double> ScaleSectionScore(double value, const Scale& scale);

// What a conversion table can be entered with.
struct Performance {
  double score = 0;  // in the scale's range
  double raw = 0;
  int correct = 0;
  int count = 0;
};
// The table must have a row. Under ItemResponse it is entered with the score.
Result<double> ConvertScore(ScoringMethod method, const Performance& performance,
                            const Scale& scale, const ScoreConversionTable& table);

}  // namespace krv
