// Walks forward over the item table as the sections' rule lists and routes direct.
#pragma once

#include <string_view>

#include "engine/run/run.h"

namespace krv {

// Good for as long as the item table keeps its size. What fails here fails fatally.
class PathWalk {
 public:
  PathWalk(Run& run, DeliveryState state);

  // The next item that may be shown after `current`, or kNoItem.
  Result<int> ItemAfter(int current);

 private:
  // Where a rule list or a route leads: to the result, or to a place to go on from.
  struct Step {
    int index = kNoItem;
    bool isFinal = false;
  };

  int SectionAt(int index) const;
  bool IsRuleDriven(int section) const;
  int FirstCandidate();
  Result<Step> EnterSection(std::string_view name) const;

  Result<Step> FindNextRuleItem(int section, int current);
  Result<size_t> RuleAfterItem(const SectionEntry& section, int item) const;
  Result<size_t> TakeBranch(SectionEntry& section, size_t rule);
  Step StepPastSection(int section) const;
  Result<Step> RouteToNextSection(int finished, int candidate);

  Run& run_;
  TestData& test_;
  DeliveryState state_;
  int slotCount_;  // the items after these are parts of others, and no section leads to them
};

}  // namespace krv
