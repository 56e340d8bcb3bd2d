// The state of one candidate's run. There is one object of it, handed to all who need it; what
// can be done with it is in the other headers of this folder, starting with tdrdtest.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/expression/eval.h"
#include "engine/model/candidate_data.h"
#include "engine/model/member_list.h"
#include "engine/model/test_data.h"
#include "engine/run/log_file.h"
#include "engine/scoring/tdadapt.h"
#include "engine/scoring/tdscore.h"
#include "platform/system/clock.h"
#include "platform/system/file.h"

namespace krv {

inline constexpr int kNoItem = -1;

enum class DeliveryState {
  DELIVERY_START = 0,
  DELIVERY_INTRO = 1,
  DELIVERY_NEXT_SECTION = 2,
  DELIVERY_ITEMS = 3,
  DELIVERY_SUMMARY = 4,
  DELIVERY_REVIEW = 5,
  DELIVERY_REVIEW_ITEMS = 6,
  DELIVERY_REVIEW_INCOMPLETE = 7,
  DELIVERY_REVIEW_MARKED = 8,
  DELIVERY_PRINT = 9,
  DELIVERY_FINISH = 10,
  DELIVERY_SECTION_INTRO = 11,
  DELIVERY_SECTION_INTRO_REVIEW = 12,
  DELIVERY_END = 13,
  DELIVERY_SEND_COMMENTS = 14,
  DELIVERY_EXIT = 15,
};

// Where a restart takes the candidate. Holds what the log says, which may be none of these.
enum class RestartPoint {
  Items = 0,
  Review = 1,
  Finished = 2,  // the timed part is over
  SectionIntro = 3,
  SectionIntroFromReview = 4,
};

// What the command line says to the engine. An empty text means that it was not given.
struct RunOptions {
  std::string resourceFile;
  std::string testName;
  std::string instanceFile;
  std::string candidateFile;
  std::string language;
  bool reprint = false;
};

// See run_clock.h. Durations are in seconds; the limits are in the test's settings.
struct RunClock {
  sys::Time testStartTime = 0;
  sys::Time clockBase = 0;      // the elapsed time counts from here, so a restart moves it
  int32_t elapsedTime = 0;      // as last logged
  int32_t testTimeUsed = 0;     // in timing intervals that have been booked
  sys::Time intervalStart = 0;  // 0 while no interval runs
  // Of the latest stay, in whole-test delivery: its item and what has been booked of it, which a
  // section's limit counts. It outlasts the stay, so that the log can carry it over a restart.
  int stayItem = kNoItem;
  int32_t stayBooked = 0;
  bool stayResumes = false;  // a restart goes on with the logged stay, if on the same item
  sys::Time sessionDeadline = 0;
  sys::Time lastLogWrite = 0;     // the last batch of any kind
  sys::Time lastRecordWrite = 0;  // the last batch that added records for good
  int restartCount = 0;
  bool timeUpNoticeShown = false;
};

// What the drawing of items and the walk along the path remember between calls.
struct PathState {
  bool randomSeeded = false;
  std::optional<int> firstSection;  // of a routed test, once it is drawn
  std::vector<int> order;           // the items on the path, as they are delivered
  std::string referenceSlot;        // the name of the one filled last
  std::vector<Member> referenceCandidates;
};

struct Run : KeywordSource {
  Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run() override;

  bool IsItem(int index) const { return index >= 0 && index < test.itemCount(); }
  // Null when there is none. Drawing an item and scoring with `prune` invalidate the pointer.
  ItemEntry* CurrentItem() { return IsItem(currentItem) ? &test.items[currentItem] : nullptr; }
  const ItemEntry* CurrentItem() const {
    return IsItem(currentItem) ? &test.items[currentItem] : nullptr;
  }
  // Null when there is none.
  SectionEntry* CurrentSection() {
    return test.IsSection(currentSection) ? &test.sections[currentSection] : nullptr;
  }
  // Makes the item current, and its section when it has one. Takes kNoItem too.
  void MoveTo(int item);

  // For an expression that sees the fields, the keywords and the running programs. One that is to
  // see variables as well has them added by the caller.
  EvalContext ExpressionContext();

  std::string StartDirectory() const override { return startDirectory; }
  std::string CurrentItemName() const override;
  std::optional<std::string> CandidateFieldText(std::string_view name) const override;
  const VariableStore& ScriptVariables() const override { return variables; }

  RunOptions options;  // opening the run fills in the test name when only an instance is given
  std::string startDirectory;
  CandidateData candidate;
  TestData test;            // empty until the run is opened
  VariableStore variables;  // of the command scripts
  int templateLineCount =
      0;  // where the last report template ended, for Message::ReportHandlerError

  DeliveryState deliveryState = DeliveryState::DELIVERY_START;
  RestartPoint restartPoint = RestartPoint::Items;
  int currentItem = kNoItem;
  int currentSection = 0;
  int introPage = 0;
  bool reviewingItem = false;  // the current item had been seen before it was presented
  bool inCommentPeriod = false;
  bool restarted = false;

  RunClock clock;
  AdaptiveState adaptive;
  PathState path;

  // The work files.
  std::optional<sys::LockFile> hold;  // of the run in the current directory, see HoldRun
  LogFile log;
  // The records of the stay's last booking: the item as it stood then. They close each batch,
  // and so stand in the log, until a batch logs items for good.
  std::string standingBooking;
  std::string instancePath;
  bool generatedInstance = false;
  std::string commentStorePath;  // set it before the log is created, which names it

  // Supplied from above, and not owned. Either may be null.
  FieldResolver* fields = nullptr;
  const RunningPrograms* programs = nullptr;
};

// Scores the run's test, and keeps the current item in the table when items are pruned. Fails
// fatally.
Status ScoreTest(Run& run, ScoreOptions options);

}  // namespace krv
