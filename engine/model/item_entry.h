// One item of the candidate's test: its definition, and what the candidate has done with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/flags.h"

namespace krv {

inline constexpr int kNoSection = -1;
inline constexpr int kNoGroup = -1;
inline constexpr int kLongestResponse = 254;

// Holds what the file says, which may be none of these.
enum class ItemType {
  Unread = -1,
  SingleChoice = 0,
  MultipleChoice = 1,
  SingleChoiceVariant = 2,
  MultipleChoiceVariant = 3,
  TrueFalse = 4,
  TypedText = 5,
  Essay = 6,
  Information = 7,  // takes no answer
  OldSingleChoice = 8,
  OldMultipleChoice = 9,
  OldInformation = 10,
  SingleHotArea = 11,
  MultipleHotArea = 12,
};

constexpr bool TakesNoAnswer(ItemType type) {
  return type == ItemType::Information || type == ItemType::OldInformation;
}
// The driver never scores these.
constexpr bool IsKeyless(ItemType type) {
  return type == ItemType::Essay || type == ItemType::Information;
}

enum class ItemFlag : uint16_t {
  Scored = 0x0001,
  Marked = 0x0002,
  Seen = 0x0004,
  Complete = 0x0008,
  AdaptiveSlot = 0x0010,   // not yet filled
  ReferenceSlot = 0x0020,  // not yet filled; one of the next three says from what
  GroupReference = 0x0040,
  SectionReference = 0x0080,
  PSectionReference = 0x0100,
  UsedByEstimate = 0x0200,
  Scorable = 0x0400,  // has a key
  WeightedComponents = 0x0800,
  AnswerGroups = 0x1000,
  NoAnswer = 0x2000,
  Hidden = 0x4000,
  AnsweredByDde = 0x8000,
};

enum class ItemFlag2 : uint8_t {
  ScoredByCommands = 0x01,
  ScoreFromOutside = 0x02,
  CommandSetScore = 0x04,
  OnPath = 0x08,
  UsedByRouting = 0x10,
  MaySkip = 0x20,
  HasMinScore = 0x40,
  HasMaxScore = 0x80,
};

enum class ItemFlag3 : uint8_t {
  OwnAnswerLocations = 0x01,  // the display says where answers go
  FreeForm = 0x02,
};

// The bits of Property::AnswerFlags.
enum class AnswerFlag : uint16_t {
  AnswerGroups = 0x01,
  WeightedComponents = 0x02,
  AnsweredByDde = 0x04,
  Hidden = 0x08,
  FreeForm = 0x10,
  OwnAnswerLocations = 0x20,
};

// How a response is matched.
enum class AnswerOption : uint16_t {
  AsStored = 0x01,
  IgnoreCase = 0x02,
  RemoveBlanks = 0x04,
  DropRepeats = 0x08,
  Patterns = 0x10,
  EmptyCounts = 0x20,  // the item is complete without an answer
};

enum class CombinationMode { Sum = 0, Maximum = 1, Minimum = 2 };

// Its options are not checked against the item's: the file may name more than there are.
struct AnswerGroup {
  int choiceCount = 0;
  int firstChoice = 0;
  int optionCount = 0;
  int firstOption = 0;
  float unansweredScore = 0;
  float resultScore = 0;
  std::vector<int> sectionRefs;
};

struct AnswerWidth {
  int maxLength = 72;
  int columns = 72;
  int lines = 1;
};

struct HotAreaMark {
  bool operator==(const HotAreaMark&) const = default;

  int x = 0;
  int y = 0;
};

struct RewriteRule {
  std::string pattern;
  std::string replacement;
};

struct ItemEntry {
  int optionCount() const { return static_cast<int>(options.size()); }
  int groupCount() const { return static_cast<int>(groups.size()); }
  // Whether it gets a number.
  bool IsNumbered() const { return !TakesNoAnswer(type) && !flags.Has(ItemFlag::Hidden); }
  bool IsUnfilledSlot() const {
    return flags.Has({ItemFlag::AdaptiveSlot, ItemFlag::ReferenceSlot});
  }
  // Whether it goes into its section's result.
  bool Counts() const { return flags.Has(ItemFlag::Scored) && flags2.Has(ItemFlag2::OnPath); }

  std::string name;
  int number = 0;            // as the candidate sees it; 0 for none
  int section = kNoSection;  // none only for a reference slot that is not yet filled
  int group = kNoGroup;
  int category = 0;

  ItemType type = ItemType::Unread;
  std::string title;
  std::vector<std::string> options;  // the keys, or the names of the weighted components
  std::vector<float> weights;        // one for each option, with weighted components
  sys::Flags<AnswerOption> answerOptions = AnswerOption::AsStored;
  std::vector<RewriteRule> pairs;
  int choiceCount = 0;
  std::vector<AnswerGroup> groups;
  int minAnswers = 0;
  int maxAnswers = 0;
  AnswerWidth answerWidth;
  std::vector<std::string> exhibits;
  std::vector<std::string> parts;
  std::string entryCommand;
  std::string exitCommand;

  float weight = 1;
  float noMatchScore = 0;
  float noResponseScore = 0;
  CombinationMode combinationMode = CombinationMode::Sum;
  float minScore = 0;
  float maxScore = 0;
  std::vector<int> sectionRefs;  // further sections in which it counts

  std::optional<std::string> response;
  int markCount = 0;  // a typed response's length or matching option, or the number of marks
  std::vector<HotAreaMark> marks;
  int32_t timeUsed = 0;  // seconds
  float score = 0;
  bool scoreAwaitsWeight = false;  // see GiveScore

  sys::Flags<ItemFlag> flags;
  sys::Flags<ItemFlag2> flags2;
  sys::Flags<ItemFlag3> flags3;
};

}  // namespace krv
