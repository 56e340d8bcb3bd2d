/*
 * Keeps two ability estimates: one for the adaptive section in progress and one for the whole
 * test, fed by sections that are not adaptive. Both go through UpdateAbilityEstimate, which
 * fetches an item's parameters and gives its response to an estimator. StartAdaptiveSection must
 * set the section, table and prior before ScoreAdaptiveItem is called. An item has to be scored
 * before it reaches an estimator, and the UsedByEstimate flag keeps it from entering the running
 * estimate twice. ReplayAdaptiveState rebuilds that estimate from the stored responses.
 */
#include "engine/scoring/tdadapt.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/model/item_lookup.h"
#include "engine/scoring/item_score.h"
#include "engine/scoring/scale.h"
#include "engine/store/pcode.h"

namespace krv {
namespace {

// The object is read in sequence, so the three reads must keep this order.
Result<ItemParameters> ReadItemParameters(ObjectStore& store, std::string_view item) {
  ObjectHandle object = TRY(store.OpenObject(td::kAdaptParam, item));
  ItemParameters parameters;
  parameters.discrimination = TRY(ReadPcodeFloat(object));
  parameters.difficulty = TRY(ReadPcodeFloat(object));
  parameters.guessing = TRY(ReadPcodeFloat(object));
  return parameters;
}

Result<InfoTable::Row> ReadInfoRow(ObjectHandle& object, int columns, bool withCategories) {
  InfoTable::Row row;
  row.lowerBound = TRY(ReadPcodeFloat(object));
  for (int column = 0; column < columns; ++column) {
    InfoTable::Entry& entry = row.entries.emplace_back();
    // Read only to move past it; otherwise the name would be read from the wrong place.
    TRY(ReadPcodeByte(object));  // the member's type, always an item
    entry.item = TRY(ReadPcodeString(object));
    if (withCategories) entry.category = TRY(ReadPcodeWord(object));
  }
  return row;
}

Result<InfoTable> ReadInfoTable(ObjectStore& store, std::string_view name, bool withCategories) {
  ObjectHandle object =
      TRY(store.OpenObject(withCategories ? td::kCInfoTable : td::kInfoTable, name));
  InfoTable table;
  table.name = name;
  table.abilityBound = TRY(ReadPcodeFloat(object));
  const int rowCount = TRY(ReadPcodeCount(object));
  // Needed before the rows, which do not carry their own length.
  table.columnCount = TRY(ReadPcodeCount(object));
  for (int row = 0; row < rowCount; ++row) {
    table.rows.push_back(TRY(ReadInfoRow(object, table.columnCount, withCategories)));
  }
  return table;
}

// Either the standard error is down to its target, or the ability lies above the cut with the
// confidence asked for. With a deviate of 1.5, ability 1.0 and error 0.4, the lower limit is 0.4,
// enough for a cut of 0.3.
bool IsPreciseEnough(const SectionEntry& section) {
  if (section.standardErrorTarget >= section.standardError) return true;
  if (!section.confidence) return false;
  const double confidenceZ = ZForProbability(1.0 - *section.confidence);
  return section.ability - confidenceZ * section.standardError >= section.abilityCut;
}

// Whether one of the last few answers agrees with the side of the cut that the ability is on.
bool LastResponsesAgree(const TestData& test, const SectionEntry& section) {
  // Delivered items lie in a row from adaptiveSlot on. With slot 10, 8 delivered and the last 3
  // wanted, the loop looks at 15, 16 and 17.
  const int end = std::min(section.adaptiveSlot + section.delivered, test.itemCount());
  const bool passing = section.ability >= section.abilityCut;
  for (int index = std::max(end - section.lastResponses, 0); index < end; ++index) {
    // Above the cut this looks for a response that scored, below it for one that did not.
    if ((test.items[index].score > 0) == passing) return true;
  }
  return false;
}

bool FeedsRunningEstimate(const TestData& test, const ItemEntry& item) {
  const SectionEntry* section = test.SectionOf(item);
  // An item outside any section gives a null pointer, which must be ruled out before the kind is
  // read.
  return item.flags.Has(ItemFlag::Scored) && !item.flags.Has(ItemFlag::UsedByEstimate) && section &&
         section->kind != SectionKind::Adaptive && (section->entered || section->leftOutAsEmpty);
}

// Delivery adds an item when the candidate leaves it, answered or not. Of the items that the
// candidate has been at, only the one still on the screen may not have been left.
bool WasLeft(const ItemEntry& item, bool onScreen) {
  const bool reached = item.response || item.flags.Has(ItemFlag::Seen) || item.timeUsed > 0;
  return reached && (!onScreen || item.flags.Has(ItemFlag::Complete));
}

Status ReplayItem(TestData& test, AdaptiveState& state, ItemEntry& item) {
  // Tested before scoring, so that items which do not feed the estimate keep their stored score.
  if (!FeedsRunningEstimate(test, item)) return {};
  TRY(ScoreItem(test, item));
  return AddToRunningEstimate(test, state, item);
}

}  // namespace

Status LoadInfoTable(const TestData& test, AdaptiveState& state, std::string_view name,
                     bool withCategories) {
  if (state.table && state.table->name == name) return {};
  // Dropped before reading, so that a failed read leaves no table and not the previous one.
  state.table.reset();
  Result<InfoTable> table = ReadInfoTable(*test.store, name, withCategories);
  // Not passed on with TRY, because the store's error is replaced by a message that names the
  // table.
  if (!table) {
    return FailFatally(Message::CannotReadInformationTable, name, test.store->StoreLastError());
  }
  state.table = *std::move(table);
  return {};
}

Result<ItemParameters> LoadItemParameters(const TestData& test, std::string_view item) {
  const Result<ItemParameters> parameters = ReadItemParameters(*test.store, item);
  if (parameters) return parameters;
  return FailFatally(Message::CannotReadItemParameters, item, test.store->StoreLastError());
}

Result<AbilityEstimate> UpdateAbilityEstimate(const TestData& test, const ItemEntry& item,
                                              AbilityEstimator& estimator) {
  const ItemParameters parameters = TRY(LoadItemParameters(test, item.name));
  // Any score above 0 counts as a correct response, a partial one included. The estimator has
  // taken the response in before the checks below, so a failure does not undo it.
  const AbilityEstimate estimate = estimator.EstimateAbility(parameters, item.score > 0);
  TRY(CheckFinite(estimate.ability));
  TRY(CheckFinite(estimate.standardError));
  return estimate;
}

double ComputeAbilityCut(const TestSettings& settings, double passScore, double bound) {
  const ScoreRange range = settings.testRange;
  return (passScore - (range.low + range.high) / 2.0) / range.Width() * 2 * bound;
}

Status StartAdaptiveSection(TestData& test, AdaptiveState& state, int index) {
  SectionEntry& section = test.sections[index];
  const auto first = std::ranges::find(test.items, index, &ItemEntry::section);
  // A section without items leaves the state as it was.
  if (first == test.items.end()) return {};
  state.section = index;
  section.adaptiveSlot = first - test.items.begin();

  TRY(LoadInfoTable(test, state, section.infoTable, !section.categoryTable.empty()));
  // Valid only once the table is loaded; the cut below is worked out from it.
  section.abilityBound = state.table->abilityBound;
  const PassRule& rule = test.settings.passRule;
  section.abilityCut = ComputeAbilityCut(
      test.settings, rule.kind == PassRuleKind::EverySection ? section.passScore : rule.passScore,
      section.abilityBound);

  // The prior, the ability and the use counts all start afresh, because the loop below adds every
  // completed item again. Without this, resuming a section would count its earlier responses
  // twice.
  state.sectionEstimator.SetAbilityPrior(section.priorMean, section.priorDeviation);
  section.ability = section.priorMean;
  for (ContentCategory& category : section.categoryTable) category.useCount = 0;
  for (ItemEntry& item : test.items) {
    if (item.section == index && item.flags.Has(ItemFlag::Complete)) {
      TRY(ScoreAdaptiveItem(test, state, item));
    }
  }
  return {};
}

Status ScoreAdaptiveItem(TestData& test, AdaptiveState& state, ItemEntry& item) {
  SectionEntry& section = test.sections[state.section];
  // Comes before the update, which reads the score.
  TRY(ScoreItem(test, item));
  item.flags.Set(ItemFlag::UsedByEstimate);
  const AbilityEstimate estimate = TRY(UpdateAbilityEstimate(test, item, state.sectionEstimator));
  section.ability = estimate.ability;
  section.standardError = estimate.standardError;
  if (section.categoryTable.empty()) return {};
  // Checked before it is used as an index; an item outside the table's categories is an error once
  // the section has any.
  if (item.category < 0 || item.category >= std::ssize(section.categoryTable)) {
    return FailFatally(Message::InternalError);
  }
  ++section.categoryTable[item.category].useCount;
  return {};
}

// An exhausted pool ends the section however imprecise the estimate is. With a pool of 30 and a
// deliverCount of 10, nothing stops it after 9 items, precision decides from 10 on, and 30 is the
// end. A lastResponses of 0 or less turns the agreement test off.
bool CheckSectionStopRule(const TestData& test, const SectionEntry& section) {
  if (section.delivered >= section.poolCount) return true;
  if (section.delivered < section.deliverCount || !IsPreciseEnough(section)) return false;
  return section.lastResponses <= 0 || LastResponsesAgree(test, section);
}

bool KeepsRunningEstimate(const TestData& test) {
  return test.hasDrawnSlots && (!test.hasAdaptiveSection || !test.settings.infoTable.empty());
}

Status AddToRunningEstimate(TestData& test, AdaptiveState& state, ItemEntry& item) {
  if (!KeepsRunningEstimate(test) || !FeedsRunningEstimate(test, item)) return {};
  const AbilityEstimate estimate = TRY(UpdateAbilityEstimate(test, item, state.testEstimator));
  // Set only after the update has succeeded; from then on FeedsRunningEstimate turns the item
  // away.
  item.flags.Set(ItemFlag::UsedByEstimate);
  test.results.ability = estimate.ability;
  test.results.standardError = estimate.standardError;
  return {};
}

// Items that still carry UsedByEstimate are passed over, so the flag must be down for those that
// are to count. An onScreen that matches no index treats every item as off the screen.
Status ReplayAdaptiveState(TestData& test, AdaptiveState& state, int onScreen) {
  TestSettings& settings = test.settings;
  if (!settings.infoTable.empty()) {
    TRY(LoadInfoTable(test, state, settings.infoTable, false));
    settings.abilityBound = state.table->abilityBound;
  }
  // Resets the estimator, so the replay builds on the prior alone.
  state.testEstimator.SetAbilityPrior(settings.distribution.mean,
                                      settings.distribution.standardDeviation);
  test.results.ability = settings.distribution.mean;

  // In the order of delivery: each item, and then its parts.
  for (int index = 0; index < test.itemCount(); ++index) {
    ItemEntry& item = test.items[index];
    if (item.flags.Has(ItemFlag::Hidden) || !WasLeft(item, index == onScreen)) continue;
    TRY(ReplayItem(test, state, item));
    for (const std::string& name : item.parts) {
      // A part gets no WasLeft test of its own, but follows its item. One that was already added
      // is held back by its flag, and a name that is not found is skipped.
      if (ItemEntry* part = FindItemByName(test, name)) TRY(ReplayItem(test, state, *part));
    }
  }
  return {};
}

}  // namespace krv
