/*
 * Maps item types to the way their responses are compared, and checks that an item's key can be
 * used that way. CheckAnswerForm takes the form from AnswerFormOf first, because the check of
 * weighted components depends on it.
 */
#include "engine/scoring/answer_form.h"

#include <algorithm>

#include "engine/common/alert.h"

namespace krv {
namespace {

// With 5 options, a group of 3 may start at option 2 but not at 3. An empty group passes whatever
// its start, and a negative count fails.
bool GroupsHaveTheirOptions(const ItemEntry& item) {
  return std::ranges::all_of(item.groups, [&](const AnswerGroup& group) {
    return group.optionCount == 0 || (group.optionCount > 0 && group.firstOption >= 0 &&
                                      group.firstOption + group.optionCount <= item.optionCount());
  });
}

bool ComponentsAreSound(const ItemEntry& item, AnswerForm form) {
  // The combination mode is checked only where components are combined; typed text and a single
  // answer without groups may hold any value.
  const bool combines = form == AnswerForm::SetOfLetters ||
                        (form == AnswerForm::SingleAnswer && !item.groups.empty());
  // This relies on Sum being the lowest mode and Minimum the highest.
  const bool modeKnown = item.combinationMode >= CombinationMode::Sum &&
                         item.combinationMode <= CombinationMode::Minimum;
  return item.weights.size() == item.options.size() && (modeKnown || !combines);
}

}  // namespace

std::optional<AnswerForm> AnswerFormOf(ItemType type) {
  switch (type) {
    case ItemType::SingleChoice:
    case ItemType::SingleChoiceVariant:
    case ItemType::TrueFalse:
    case ItemType::OldSingleChoice:
    case ItemType::SingleHotArea: return AnswerForm::SingleAnswer;
    case ItemType::MultipleChoice:
    case ItemType::MultipleChoiceVariant:
    case ItemType::OldMultipleChoice:
    case ItemType::MultipleHotArea: return AnswerForm::SetOfLetters;
    case ItemType::TypedText: return AnswerForm::TypedText;
    default: return std::nullopt;
  }
}

Result<AnswerForm> CheckAnswerForm(const ItemEntry& item) {
  const std::optional<AnswerForm> known = AnswerFormOf(item.type);
  if (!known) return FailFatally(Message::InternalError);
  const AnswerForm form = *known;
  if (!GroupsHaveTheirOptions(item) ||
      (item.flags.Has(ItemFlag::WeightedComponents) && !ComponentsAreSound(item, form))) {
    return FailFatally(Message::InternalError);
  }
  return form;
}

}  // namespace krv
