// Walks the candidate through the test, one posted step at a time.
#pragma once

#include <string>
#include <vector>

#include "driver/shell/driver.h"
#include "engine/run/run_clock.h"

namespace krv {

class DisplayServices;
class Supervisor;

class StateMachine {
 public:
  StateMachine(Driver& driver, Supervisor& supervisor, DisplayServices& displays,
               std::vector<std::string> arguments);

  // Runs the stored state and posts the one that follows. A failure ends the program.
  void RunDeliveryState();

 private:
  // Each state gives its successor; none when the program is ending by other means.
  using Next = Result<std::optional<DeliveryState>>;

  Next RunState(DeliveryState state);
  Next Start();
  Next ResumeCommentPeriod();
  TimeUpReason SpentAtRestart() const;
  // After the test's introduction of a restarted run.
  bool IsSectionSpent() const;
  Next EndSpentPart(TimeUpReason reason);
  Next Resume();
  Next IntroduceTest();
  Next BeginItems();
  Next EnterSection();
  Next IntroduceSection(DeliveryState state);
  Result<DeliveryState> StateAfterIntroduction(DeliveryState state);
  Next DeliverItems(DeliveryState state);
  Next LeaveLastItem(DeliveryState state);
  Next SkipToNextSection(DeliveryState resumeIn);
  Next Review();
  Next ReviewSectionsForComments();
  Next ChooseCommentSection();
  Next Finish();
  Status StoreResults();
  Next OpenCommentPeriod();
  Next End();
  Next Print();
  Next Summarize();
  Next Exit();

  Status SendCommentFile();
  Status LogRestartPoint(RestartPoint point, int item = kNoItem);
  DeliveryState FirstPassState() const;
  bool SectionHasIntroduction();

  Driver& driver_;
  Run& run_;
  TestSettings& settings_;
  Supervisor& supervisor_;
  DisplayServices& displays_;
  std::vector<std::string> arguments_;
};

}  // namespace krv
