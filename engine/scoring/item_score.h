// Turns one item's response into its score.
#pragma once

#include "engine/common/failure.h"
#include "engine/model/test_data.h"

namespace krv {

// Stores the weighted score in the item, with its NoAnswer flag and the results of its answer
// groups, and says whether the item counts. Scoring it again changes nothing. Fails fatally.
Result<bool> ScoreItem(const TestData& test, ItemEntry& item);

// The way for a command or an outside program to set a score: the item holds it as given until
// ScoreItem applies the weight, once. The caller sets the flags.
void GiveScore(ItemEntry& item, float score);

// The item's score, with its weight and limits even when those are still to be applied.
float WeightedScore(const ItemEntry& item);

}  // namespace krv
