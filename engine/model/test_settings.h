// What a test's tdTest object says, with the defaults of what it leaves out. Here and in the
// tables, an empty name or text means that there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/chkchar.h"

namespace krv {

// A score or an ability before anything has been scored.
inline constexpr double kMissingScore = 0.0;
// Decimals: as many as the number needs.
inline constexpr int kGeneralFormat = -1;

// These hold what the file says, which may be none of the named values.
enum class Rounding { Nearest = 0, Down = 1, None = 2 };
enum class ScoringMethod { ProportionCorrect = 0, RawScore = 1, ItemResponse = 2 };
enum class PassRuleKind { Score = 0, EverySection = 1, SectionCount = 2 };
// Any other order mode keeps the drawn items as listed, but lets their section be shuffled.
enum class OrderMode { Shuffled = 0, AsListed = 1, DrawnInDelivery = 3 };
// Any other mixing mode mixes nothing, and does not deliver by sections.
enum class MixingMode { Items = 0, SectionsInOrder = 1, WholeSections = 2 };

enum class ResultGrade { Fail = 0, Pass = 1, Incomplete = 2, Taken = 3 };

struct ScoreRange {
  bool operator==(const ScoreRange&) const = default;
  int Width() const { return high - low; }

  int low = 0;
  int high = 100;
};

struct PassRule {
  PassRuleKind kind = PassRuleKind::Score;
  float passScore = 0;
  int count = 0;  // of sections to pass
};

struct ScalePoints {
  float rawCut = -1;
  float rawMaximum = -1;
  float rawMinimum = 0;
};

struct Distribution {
  float mean = 0;
  float standardDeviation = 0;
};

struct ScoreConversionRow {
  float threshold = 0;
  float value = 0;
};
using ScoreConversionTable = std::vector<ScoreConversionRow>;

struct TimedAlert {
  int time = 0;  // seconds left
  int nextTrigger = 0;
  int repeat = 0;
  std::string text;
};

struct SectionRouteRow {
  static constexpr int kGoToSection = 0;

  float threshold = 0;
  int kind = kGoToSection;
  std::string section;  // only with kGoToSection
};

struct SectionRoute {
  std::string section;
  int group = 0;  // sections of one group are alternatives
  std::vector<SectionRouteRow> rows;
};

struct SectionRouteTable {
  int groupCount = 0;
  bool byTestScore = false;
  std::vector<SectionRoute> entries;
};

struct TestSettings {
  std::string name;  // of the tdTest object: the alternative's, when one was drawn
  std::string title;
  int version = 0;
  int platform = 0;
  CharsetId charset = CharsetId::None;

  // What the candidate may do and see.
  bool recordResults = true;
  bool showFeedback = true;
  bool allowMarking = true;
  bool allowChanges = true;
  bool allowRestart = true;
  bool allowReview = true;  // and going back
  bool allowSkipping = true;
  bool allowComments = false;
  bool answerKeyMode = false;
  bool showScore = true;
  bool showResults = true;
  bool showSectionScores = true;
  bool clockPopup = false;
  bool sectionOption = true;  // the default of SectionFlag::Option
  int reviewMode = 0;
  int nextCaption = 0;

  // Sections.
  bool sectionDelivery = false;  // mixing mode 1 or 2: a section's items stay together
  bool perSectionMode = false;
  std::optional<SectionRouteTable> routes;

  // Times, in minutes; 0 is no limit.
  int timeLimit = 0;
  int sessionTimeLimit = 0;
  int commentPeriod = 0;
  std::string commentPeriodMessage;
  bool showAnswersInCommentPeriod = true;
  std::vector<TimedAlert> alerts;

  // Names of other objects and files.
  std::string titleDisplay;
  std::vector<std::string> introPages;
  std::string passDisplay;
  std::string failDisplay;
  std::string summaryDisplay;
  std::vector<std::string> summaryPages;
  std::string sectionScoresDisplay;
  std::string sectionScoresTable;
  std::string printScript;
  std::string printDisplay;
  std::string startCommand;
  std::string finishCommand;
  std::string helpFile;

  // Ending the test.
  std::string endTestExpression;
  std::string endTestText;
  std::string reviewQuestion;

  // Scoring.
  bool graded = true;
  ScoringMethod scoringMethod = ScoringMethod::ProportionCorrect;
  PassRule passRule;
  std::string passExpression;
  Rounding rounding = Rounding::Down;
  int decimals = kGeneralFormat;
  ScoreRange testRange;
  ScoreRange sectionRange;
  bool sectionRangeGiven = false;
  ScoreRange scoreRange;  // the default of each section's
  ScalePoints scale;
  bool scaled = false;  // a raw cut was given
  ScoreConversionTable conversion;
  Distribution distribution;                   // also the adaptive prior
  std::optional<Distribution> standardScores;  // that of the test to which scores are equated
  float noResponseScore = 0;
  std::optional<float> minItemScore;
  std::optional<float> maxItemScore;

  // Adaptive delivery.
  std::string infoTable;
  int preferredColumns = 0;
  float acceptProbability = 0;
  float standardErrorTarget = 0;
  float confidence = 0;
  int decisionMinimum = 0;
  double abilityBound = 0;

  // The machine.
  int32_t minimumColors = 0;
  int minimumScreenWidth = 640;
  int minimumScreenHeight = 480;
};

}  // namespace krv
