// Adaptive testing: information tables, the running ability estimates, and when a section stops.
// What fails here fails fatally.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/failure.h"
#include "engine/model/test_data.h"
#include "engine/scoring/estimator.h"

namespace krv {

// For each band of ability, the items that say most about it, best first.
struct InfoTable {
  struct Entry {
    std::string item;  // emptied once it is used
    int category = 0;
  };
  struct Row {
    float lowerBound = 0;
    std::vector<Entry> entries;
  };

  std::string name;
  double abilityBound = 0;
  int columnCount = 0;
  std::vector<Row> rows;  // from the highest bound down
};

// What a run keeps from one drawn item to the next. All of it follows from the item table.
struct AdaptiveState {
  std::optional<InfoTable> table;
  int section = kNoSection;  // the one being delivered adaptively
  AbilityEstimator sectionEstimator;
  AbilityEstimator testEstimator;
};

// Does nothing when that table is the loaded one.
Status LoadInfoTable(const TestData& test, AdaptiveState& state, std::string_view name,
                     bool withCategories);

Result<ItemParameters> LoadItemParameters(const TestData& test, std::string_view item);

// Adds the item, with the parameters that the resource file has for it, as right when its score
// is above 0.
Result<AbilityEstimate> UpdateAbilityEstimate(const TestData& test, const ItemEntry& item,
                                              AbilityEstimator& estimator);

// The deciding pass score on the ability scale from -bound to +bound.
double ComputeAbilityCut(const TestSettings& settings, double passScore, double bound);

// Takes up the section from its prior and the items that it has had answered.
Status StartAdaptiveSection(TestData& test, AdaptiveState& state, int section);
// Scores an item of the section being delivered into that section's estimate.
Status ScoreAdaptiveItem(TestData& test, AdaptiveState& state, ItemEntry& item);
// Whether the section has had enough items.
bool CheckSectionStopRule(const TestData& test, const SectionEntry& section);

// Whether the whole test's estimate follows the answers as they are given, because items are
// drawn by it. Otherwise scoring works it out when it needs it.
bool KeepsRunningEstimate(const TestData& test);
// Adds a scored item to that estimate, unless it does not count or has been added.
Status AddToRunningEstimate(TestData& test, AdaptiveState& state, ItemEntry& item);
// Starts that estimate from the test's prior and the items left so far. The candidate is still at
// `onScreen`, if it is an item.
Status ReplayAdaptiveState(TestData& test, AdaptiveState& state, int onScreen);

}  // namespace krv
