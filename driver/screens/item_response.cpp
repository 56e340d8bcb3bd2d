/*
 * Moves an answer from the item table to the screen and back. ReadResponseDefinition first sets
 * how the item is answered, and the display mode and grouping it derives decide the path of both
 * RestoreResponse and CollectResponse. Choices travel as letters, with groups kept apart by
 * separators; typed texts go to one table entry per location; hot-area marks are turned into
 * labels only when collected. Restoring and collecting must agree on these forms, and both need
 * the records and boxes that the layout made in between.
 */
#include "driver/screens/item_response.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/model/attribute.h"
#include "engine/model/item_lookup.h"
#include "engine/run/run.h"
#include "platform/gui/controls.h"
#include "render/windows/hot_area.h"
#include "render/windows/krvitem.h"

namespace krv {
namespace {

constexpr char kBetweenGroups = ';';
constexpr size_t kLongestGroupedResponse = 255;

DisplayMode DisplayModeOf(ItemType type) {
  switch (type) {
    case ItemType::TypedText:
    case ItemType::Essay: return DisplayMode::AnswerEdits;
    case ItemType::Information: return DisplayMode::NoInput;
    case ItemType::SingleHotArea:
    case ItemType::MultipleHotArea: return DisplayMode::HotAreaMarks;
    default: return DisplayMode::ChoiceBoxes;
  }
}

Status ReadDefinitionAttribute(ItemResponseState& state, const Attribute& value) {
  switch (value.code()) {
    case Property::ChoiceCount: return value.Into(state.locationCount);
    case Property::MinAnswers: return value.Into(state.minRequired);
    case Property::MaxAnswers: return value.Into(state.maxAllowed);
    case Property::Instruction: return value.Into(state.fixedInstruction);
    case Property::ItemType:
      TRY(value.Into(state.answerType));
      if (state.answerType == ItemType::Information) state.minRequired = 0;
      return {};
    // The value has to be passed over, or the next read would take its bytes for a property code.
    default: return value.Skip();
  }
}

// Used when the object gave no maximum. With four locations an item that takes several choices
// gets 4, one with three groups gets 3, and a plain one gets 1.
int DefaultMaxAllowed(const ItemResponseState& state, const ItemEntry& item) {
  if (state.answerType == ItemType::MultipleHotArea) return kDefaultMostMarks;
  if (TakesSeveralChoices(state.answerType)) return state.locationCount;
  return state.groupedChoices ? item.groupCount() : 1;
}

ChoiceRange AllChoices(const ItemResponseState& state) {
  return {0, state.foundCount()};
}

Result<ItemEntry*> ItemNamed(TestData& test, std::string_view name) {
  ItemEntry* item = FindItemByName(test, name);
  if (!item) return FailFatally(Message::InternalError);
  return item;
}

// The first location is the current item's own, whichever other entry may share its name.
Result<ItemEntry*> ItemAtLocation(ItemResponseState& state, int location) {
  if (location == 0) return state.run.CurrentItem();
  return ItemNamed(state.run.test, state.records[location].itemName);
}

void SelectLetter(ItemResponseState& state, ChoiceRange range, char letter) {
  for (int i = range.first; i < range.end; ++i) {
    if (state.records[i].kind == letter) SetChoiceState(state, i, true);
  }
}

// Takes at most one letter per group and needs the separators to match the groups exactly. For
// three groups, "A;;C" selects A in the first, finds the second's place empty and selects C in the
// third; "AB;C" fails, since B stands where a separator must.
Status RestoreGroups(ItemResponseState& state, int groupCount, std::string_view response) {
  for (int group = 0; group < groupCount; ++group) {
    if (group > 0) {
      if (!response.starts_with(kBetweenGroups)) return FailFatally(Message::InternalError);
      response.remove_prefix(1);
    }
    if (response.empty() || response.starts_with(kBetweenGroups)) continue;
    SelectLetter(state, GroupRange(state, group), response.front());
    response.remove_prefix(1);
  }
  if (!response.empty()) return FailFatally(Message::InternalError);
  return {};
}

Status RestoreChoices(ItemResponseState& state, const ItemEntry& item) {
  if (state.AnswersAreHidden() || item.response.value_or("").empty()) return {};
  if (state.groupedChoices) return RestoreGroups(state, item.groupCount(), *item.response);
  for (const char letter : *item.response) SelectLetter(state, AllChoices(state), letter);
  return {};
}

// The search resumes behind the inserted text. In "a\nb" the break at 1 becomes "\r\n" and the
// search goes on at 3; from 1 it would find the new "\n" over and over. The text to replace must
// not be empty.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

Status RestoreTexts(ItemResponseState& state) {
  for (int location = 0; location < state.foundCount(); ++location) {
    const ItemEntry& item = *TRY(ItemAtLocation(state, location));
    const gui::Edit edit(state.boxes[location].edit);
    if (item.response && !state.AnswersAreHidden()) {
      edit.SetText(Replaced(*item.response, "\n", "\r\n"));
    }
    if (location == 0) edit.SelectAll();
    edit.Enable(state.answerMayChange);
  }
  return {};
}

Status CollectTexts(ItemResponseState& state) {
  for (int location = 0; location < state.foundCount(); ++location) {
    ItemEntry& item = *TRY(ItemAtLocation(state, location));
    std::string text = Replaced(state.boxes[location].edit.Text(), "\r\n", "\n");
    // Counts a line break as one byte, since the text has been converted by now: "a\r\nb" gives 3.
    item.markCount = static_cast<int>(text.size());
    item.response.reset();
    // An emptied edit leaves no response, so the item turns incomplete again. With EmptyCounts the
    // empty string itself is kept as the response and counts as complete.
    if (!text.empty() || item.answerOptions.Has(AnswerOption::EmptyCounts)) {
      item.response = std::move(text);
    }
    item.flags.Set(ItemFlag::Complete, item.response.has_value());
  }
  return {};
}

// What the windows hold, in the form that the item table keeps.
struct Answer {
  std::string letters;
  bool complete = false;
};

Result<Answer> CollectMarks(const ItemResponseState& state, const ItemEntry& item) {
  if (item.markCount <= 0) return Answer();
  const HotAreaSet* set = HotAreaSetOf(*state.display);
  if (!set || std::cmp_less(item.marks.size(), item.markCount)) {
    return FailFatally(Message::InternalError);
  }
  Answer answer{.complete = item.markCount >= state.minRequired};
  for (const HotAreaMark& mark : std::span(item.marks).first(item.markCount)) {
    const HotArea* area = FindHotAreaAtPoint(*set, {mark.x, mark.y});
    // A mark that hits no area adds the set's default label, so it does not go missing from the
    // answer.
    answer.letters += area ? area->label : set->defaultLabel;
  }
  return answer;
}

std::string SelectedLetters(const ItemResponseState& state, ChoiceRange range) {
  std::string letters;
  for (int i = range.first; i < range.end; ++i) {
    if (state.boxes[i].selected) letters += state.records[i].kind;
  }
  return letters;
}

int GroupsRequired(const ItemEntry& item) {
  if (item.minAnswers != 0) return item.minAnswers;
  if (item.maxAnswers != 0) return item.maxAnswers;
  if (!item.answerOptions.Has(AnswerOption::DropRepeats)) return item.groupCount();
  // Each letter serves once, so there may be fewer letters than groups.
  int largest = 0;
  for (const AnswerGroup& group : item.groups) largest = std::max(largest, group.choiceCount);
  // With five groups whose largest offers three choices, three answers are enough.
  return std::min(largest, item.groupCount());
}

// Writes the form that RestoreGroups reads. The separator comes before the test for an empty
// group, so a skipped group keeps its place: A, nothing, C gives "A;;C", and three untouched
// groups give ";;", which is not empty.
Result<Answer> CollectGroups(const ItemResponseState& state, const ItemEntry& item) {
  std::string letters;
  int answered = 0;
  for (int group = 0; group < item.groupCount(); ++group) {
    if (group > 0) letters += kBetweenGroups;
    const std::string selected = SelectedLetters(state, GroupRange(state, group));
    if (selected.empty()) continue;
    letters += selected.front();
    ++answered;
  }
  if (letters.size() > kLongestGroupedResponse) return FailFatally(Message::InternalError);
  return Answer{letters, answered >= GroupsRequired(item)};
}

Result<Answer> CollectLetters(const ItemResponseState& state, const ItemEntry& item) {
  if (state.displayMode == DisplayMode::NoInput) return Answer{.complete = true};
  if (state.displayMode == DisplayMode::HotAreaMarks) return CollectMarks(state, item);
  if (state.groupedChoices) return CollectGroups(state, item);
  const std::string letters = SelectedLetters(state, AllChoices(state));
  // At least one letter is needed here even when the minimum is 0.
  return Answer{letters, std::ssize(letters) >= std::max(state.minRequired, 1)};
}

}  // namespace

Status ReadResponseDefinition(ItemResponseState& state, ObjectHandle& object) {
  // The state still holds the last item's values, and a property the object leaves out must not
  // inherit them. Zero for maxAllowed marks it as not given.
  state.answerType = ItemType::SingleChoice;
  state.locationCount = state.maxAllowed = 0;
  state.minRequired = 1;
  state.fixedInstruction.reset();
  while (true) {
    const std::optional<Property> code = TRY(ReadPropertyCode(object));
    if (!code) return Fail(Internal::AssertData);
    if (*code == Property::EndSharedPart) break;
    TRY(ReadDefinitionAttribute(state, {object, *code}));
  }

  const ItemEntry& item = *state.run.CurrentItem();
  state.displayMode = DisplayModeOf(state.answerType);
  state.groupedChoices = item.flags.Has(ItemFlag::AnswerGroups);
  // Has to come before the location count is changed below, because the default may be that count.
  if (state.maxAllowed == 0) state.maxAllowed = DefaultMaxAllowed(state, item);
  // Except with hot areas, LayOutAnswers fails unless the layout finds exactly the number that
  // stands after this.
  if (item.flags.Has({ItemFlag::AnsweredByDde, ItemFlag::Hidden})) {
    state.locationCount = 0;
  } else if (state.displayMode == DisplayMode::AnswerEdits &&
             !item.flags3.Has({ItemFlag3::FreeForm, ItemFlag3::OwnAnswerLocations})) {
    state.locationCount = 1;
  }
  return {};
}

Status RestoreResponse(ItemResponseState& state) {
  const ItemEntry& item = *state.run.CurrentItem();
  if (item.flags.Has(ItemFlag::AnsweredByDde)) return {};
  if (state.displayMode == DisplayMode::ChoiceBoxes) return RestoreChoices(state, item);
  if (state.displayMode == DisplayMode::AnswerEdits) return RestoreTexts(state);
  return {};  // marks are painted straight from the item
}

Status CollectResponse(ItemResponseState& state) {
  ItemEntry& item = *state.run.CurrentItem();
  if (item.flags.Has({ItemFlag::AnsweredByDde, ItemFlag::Hidden})) {
    return FailFatally(Message::InternalError);
  }
  // Typed locations can belong to different table entries, so CollectTexts sets response and flags
  // for each; the code below writes the current item alone.
  if (state.displayMode == DisplayMode::AnswerEdits) return CollectTexts(state);

  const Answer answer = TRY(CollectLetters(state, item));
  item.response = answer.letters.empty() ? std::nullopt : std::optional(answer.letters);
  item.flags.Set(ItemFlag::Complete,
                 answer.complete || item.answerOptions.Has(AnswerOption::EmptyCounts));
  return {};
}

}  // namespace krv
