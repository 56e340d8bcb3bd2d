// One section of the candidate's test: its definition, its times and its result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/test_settings.h"
#include "engine/store/property.h"
#include "platform/system/clock.h"
#include "platform/system/flags.h"

namespace krv {

enum class SectionKind {
  Ordinary = 0,
  Adaptive = 1,
  RuleDriven = 2,
  Empty = 3,  // has no items of its own; those of other sections may count in it
};

enum class SectionFlag : uint16_t {
  Scaled = 0x0001,  // a raw cut was given
  Graded = 0x0002,
  AllowSkipping = 0x0004,
  RawRangeGiven = 0x0008,
  Option = 0x0010,  // Property::SectionOption
  AllowReview = 0x0020,
  AllowChanges = 0x0040,
  HasMinItemScore = 0x0080,
  HasMaxItemScore = 0x0100,
  ShowScore = 0x0200,
};

struct SectionRule {
  Property code = Property::EndRules;
  int level = 0;     // of nesting; the branches of one If all have its level
  std::string text;  // an expression, or the name of an item or a section
  bool evaluated = false;
  bool result = false;
};

struct ContentCategory {
  float targetProportion = 0;
  int useCount = 0;
  float adjustedValue = 0;
};

struct SectionEntry {
  std::string name;
  std::string title;
  SectionKind kind = SectionKind::Ordinary;
  sys::Flags<SectionFlag> flags;
  int slotCount = 0;
  int deliverCount = 0;            // the fewest items of an adaptive section
  int poolCount = 0;               // the most
  std::vector<SectionRule> rules;  // empty, or ending with EndRules
  std::vector<std::string> intro;
  std::string reviewQuestion;

  int timeLimit = 0;  // minutes; 0 for none
  std::vector<TimedAlert> alerts;
  sys::Time startTime = 0;
  sys::Time endTime = 0;
  int32_t timeUsed = 0;  // seconds

  PassRuleKind passRule = PassRuleKind::Score;
  float passScore = 0;
  int passCount = 0;
  std::string passExpression;
  Rounding rounding = Rounding::Down;
  int decimals = kGeneralFormat;
  ScoreRange scoreRange;
  ScalePoints scale;
  ScoreConversionTable conversion;
  float noResponseScore = 0;
  float minItemScore = 0;
  float maxItemScore = 0;

  // Adaptive delivery.
  std::string infoTable;
  int preferredColumns = 0;
  float acceptProbability = 0;
  float standardErrorTarget = 0;
  std::optional<float> confidence;  // p; the stop rule takes the normal deviate of 1 - p
  float priorMean = 0;
  float priorDeviation = 0;
  int lastResponses = 0;  // that the stop rule looks at
  std::vector<ContentCategory> categoryTable;
  double abilityBound = 0;
  double abilityCut = 0;
  int adaptiveSlot = 0;
  double ability = kMissingScore;
  double standardError = kMissingScore;

  // The result.
  bool entered = true;          // it counts: it was taken, or will be
  bool leftOutAsEmpty = false;  // scoring cleared `entered`, and looks again next time
  ResultGrade grade = ResultGrade::Fail;
  int delivered = 0;  // the items that count; in an adaptive section, those delivered so far
  int correctCount = 0;
  int unansweredCount = 0;
  double rawScore = kMissingScore;
  double testScaleScore = kMissingScore;
  double score = kMissingScore;
};

}  // namespace krv
