// Takes a candidate through a test as the driver does, but without any screen.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/fields/tdgetfld.h"
#include "engine/run/item_path.h"
#include "engine/run/run.h"
#include "samples/builder/test_file.h"
#include "tests/support/alerts.h"

namespace krv {

// By item name. An item that is not listed is answered "A"; an empty answer skips it.
using Answers = std::map<std::string, std::string>;

// One start of the driver. Dropping it is a crash.
struct Sitting {
  explicit Sitting(RunOptions options = {.resourceFile = "exam.res",
                                         .testName = "Main",
                                         .candidateFile = "userinfo.tmp"});

  Status Open(int capMinutes = 0, int extraMinutes = 0);
  // Opens the run and shows its current item, unless the timed part is over.
  Status Start();
  Status Show(int item);
  // Answers the item shown and moves on.
  Status Answer(const std::string& response, Direction direction = Direction::Forward);
  Status AnswerRest(const Answers& answers);
  // Scores the test and writes its results.
  Status Finish();
  // All of the above, and the tidying up.
  Status Take(const Answers& answers);

  ItemEntry& Item(std::string_view name);

  Run run;
  TestFields fields{run};
  bool atEnd = false;
  std::string shown;  // the items' names, each followed by a blank
  Answers logged;     // the answers whose logging succeeded
};

struct RunTest : testing::Test {
  // Writes the resource file and the candidate data.
  void Publish(std::vector<CandidateField> extraFields = {});
  // The value of a key in the results file.
  static std::string Result(std::string_view key);
  // The deciphered log.
  static std::string Log();
  static void RewriteLog(std::string_view from, std::string_view to);

  // One of each kind of form.
  void MakeFixed();
  void MakeRouted();
  void MakeRuleDriven();
  void MakeAdaptive();
  void MakeReferenced();
  // Reference slots after a section whose items may be skipped.
  void MakeReferencedAfterPlain();
  // Items named by the prefix and 1 to 7, ever harder, and a table with one of them in each row.
  void AddBank(const std::string& prefix);

  sys::FakeClock clock{sys::ToTime({2001, 3, 4, 9, 30, 0})};
  test::RecordedAlerts alerts;
  samples::TestFile file;
  samples::TestBuilder& main = file.Test();
};

}  // namespace krv

#define ASSERT_OK(status) ASSERT_TRUE((status).ok()) << alerts.fatalText
