// The candidate's way through the screens, and where a restart takes it up.
#include <gtest/gtest.h>

#include "engine/run/tdrlog.h"
#include "platform/system/directory.h"
#include "resources/driver/item_dialog.h"
#include "tests/support/driver/driver_rig.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using enum DeliveryState;
using namespace std::chrono_literals;
using test::DriverRig;

class Delivery : public testing::Test {
 protected:
  Delivery() {
    first.Choices("A", 2);
    second.Choices("B", 1);
  }

  void DeliverBySection() {
    test.Set(Property::MixingMode, MixingMode::SectionsInOrder);
    file.Object(td::kDisplay, "Page") = samples::TextDisplay("About this section");
    first.Set(Property::IntroPages, samples::List{"Page"});
    second.Set(Property::IntroPages, samples::List{"Page"});
  }
  void DeliverPerSection() {
    DeliverBySection();
    test.Set(Property::PerSectionMode, 1);
  }
  // Per section, a first section of one minute in a session of thirty, at its first item.
  void StartAtAMinutesSectionItem() {
    DeliverPerSection();
    test.Set(Property::SessionTimeLimit, 30);
    first.Set(Property::TimeLimit, 1);
    krv.Start(file);
    GoOn();
    GoOn();
  }
  void Answer(int items) {
    for (int i = 0; i < items; ++i) krv.Type("a\n");
  }
  void GoOn() { krv.Type("\n"); }
  void EndReview() {
    ASSERT_EQ(state(), DELIVERY_REVIEW);
    krv.Click("End");
    krv.Click("OK");
  }
  void LeaveLastScreens() {
    ASSERT_EQ(state(), DELIVERY_SUMMARY);
    for (int screens = 0; screens < 4 && krv.IsRunning(); ++screens) GoOn();
    EXPECT_EQ(krv.exitStatus(), 0);
  }
  DeliveryState state() { return krv.run().deliveryState; }
  bool ResultsSay(std::string_view text) {
    return test::ReadFile(DriverRig::kResultsFile).find(text) != std::string::npos;
  }

  samples::TestFile file;
  samples::TestBuilder& test = file.Test().PassScore(60);
  samples::ListBuilder& first = test.Section("First");
  samples::ListBuilder& second = test.Section("Second");
  DriverRig krv;
};

TEST_F(Delivery, AWholeTestLeavesOnlyItsResults) {
  krv.Start(file);
  GoOn();
  const std::string instance = krv.run().instancePath;
  Answer(3);
  EndReview();
  LeaveLastScreens();
  EXPECT_TRUE(ResultsSay("Correct=3"));
  for (const std::string& name : {std::string(DriverRig::kLogFile), instance, {"krv.err"}}) {
    EXPECT_FALSE(sys::IsFile(name)) << name;
  }
}

TEST_F(Delivery, ExitAtTheIntroductionDropsOnlyANewRun) {
  krv.Start(file);
  krv.Click("Exit");
  EXPECT_EQ(krv.exitStatus(), 0);
  EXPECT_FALSE(sys::IsFile(DriverRig::kLogFile));

  krv.Restart();
  GoOn();
  Answer(1);
  krv.Restart();
  krv.Click("Exit");
  EXPECT_EQ(krv.exitStatus(), 0);
  EXPECT_TRUE(sys::IsFile(DriverRig::kLogFile));
}

TEST_F(Delivery, ARestartInTheReviewGoesBackToIt) {
  krv.Start(file);
  GoOn();
  Answer(3);
  krv.Restart();
  GoOn();
  EXPECT_EQ(state(), DELIVERY_REVIEW);
}

TEST_F(Delivery, ARestartInASectionIntroductionFromTheReviewGoesBackToTheReview) {
  DeliverBySection();
  krv.Start(file);
  GoOn();
  GoOn();
  Answer(2);
  ASSERT_EQ(state(), DELIVERY_SECTION_INTRO);
  GoOn();
  Answer(1);
  ASSERT_EQ(state(), DELIVERY_REVIEW);
  krv.Click("Review Item");
  GoOn();
  GoOn();
  ASSERT_EQ(state(), DELIVERY_SECTION_INTRO_REVIEW);
  EXPECT_EQ(krv.run().restartPoint, RestartPoint::SectionIntroFromReview);

  krv.Restart();
  EXPECT_EQ(state(), DELIVERY_INTRO);
  GoOn();
  EXPECT_EQ(state(), DELIVERY_REVIEW);
}

TEST_F(Delivery, ReviewModeDeliversThroughTheReviewPath) {
  test.Set(Property::ReviewMode, 1);
  krv.Start(file);
  GoOn();
  EXPECT_EQ(state(), DELIVERY_REVIEW_ITEMS);
  EXPECT_EQ(krv.run().restartPoint, RestartPoint::Review);
}

TEST_F(Delivery, SectionsAreClosedOneByOneAndAScoredTestStaysClosed) {
  DeliverPerSection();
  krv.Start(file);
  GoOn();
  EXPECT_EQ(state(), DELIVERY_SECTION_INTRO);
  GoOn();
  Answer(2);
  EndReview();
  EXPECT_TRUE(ResultsSay("Grade=Unfinished"));

  krv.Restart({"-c5"});  // whose announcement holds the driver just after the scoring
  EXPECT_EQ(state(), DELIVERY_SECTION_INTRO);
  EXPECT_EQ(krv.run().currentSection, 1);
  GoOn();
  Answer(1);
  EndReview();
  EXPECT_TRUE(ResultsSay("Grade=Pass"));

  krv.Restart();
  GoOn();
  LeaveLastScreens();
}

TEST_F(Delivery, ASectionOutOfTimeGivesWayToTheNext) {
  StartAtAMinutesSectionItem();
  krv.Pass(60s);
  EXPECT_TRUE(krv.Shows("There is no time remaining in this section."));
  krv.Click("OK");
  EXPECT_EQ(state(), DELIVERY_SECTION_INTRO);
  EXPECT_EQ(krv.run().currentItem, 2);
}

// Where only the stay on an item counts against the section, leaving books it: the next section
// must follow all the same, not the end of the test.
TEST_F(Delivery, AStayOutOfItsSectionsTimeGivesWayToTheNextSection) {
  test.Set(Property::SessionTimeLimit, 30);
  first.Set(Property::TimeLimit, 1);
  krv.Start(file);
  GoOn();
  krv.Type("b");
  krv.Pass(60s);
  EXPECT_TRUE(krv.Shows("There is no time remaining in this section."));
  krv.Pass(1s);
  EXPECT_EQ(krv.driver().itemDialog.Item(item_dialog::kTimeText).Text(), "Time Remaining: 0:00");
  krv.Click("OK");
  EXPECT_EQ(state(), DELIVERY_ITEMS);
  EXPECT_EQ(krv.run().currentItem, 2);
  EXPECT_EQ(krv.run().test.items[0].response, "B");
}

TEST_F(Delivery, TheCommentPeriodLocksTheAnswersEvenAfterARestart) {
  test.Set(Property::AllowReview, 0);
  krv.Start(file, {"-c5"});
  GoOn();
  Answer(3);
  EXPECT_TRUE(krv.Shows("The comment period will be 5 minutes."));
  EXPECT_TRUE(ResultsSay("Correct=3"));
  krv.Click("OK");

  krv.Restart();
  EXPECT_TRUE(krv.Shows("You may continue to make comments"));
  krv.Click("OK");
  EXPECT_EQ(state(), DELIVERY_REVIEW);
  EXPECT_FALSE(krv.run().test.settings.allowChanges);
  EXPECT_EQ(krv.run().test.settings.timeLimit, 5);
  EXPECT_EQ(krv.run().test.results.correctItems, 3);
}

// The last overtime alert closes by itself and tells that no time is left; the comment period
// that follows has time of its own.
TEST_F(Delivery, TheCommentPeriodOutlivesTheNoticeThatTimeIsUp) {
  test.Set(Property::TimeLimit, 1).Set(Property::TimedAlert, -5, 1, "Your time is over.");
  krv.Start(file, {"-c5"});
  GoOn();
  krv.Pass(66s);
  ASSERT_TRUE(krv.Shows("Your time is over."));
  krv.Pass(17s);
  ASSERT_TRUE(krv.Shows("The comment period will be 5 minutes."));
  krv.Click("OK");
  ASSERT_EQ(state(), DELIVERY_REVIEW);
  krv.Click("Review Item");
  GoOn();
  EXPECT_EQ(state(), DELIVERY_REVIEW_ITEMS);
  EXPECT_EQ(krv.run().currentItem, 1);
}

TEST_F(Delivery, AReprintScoresTheKeptRunAndWritesNoResults) {
  krv.Start(file, {"-n"});
  GoOn();
  Answer(3);
  EndReview();
  LeaveLastScreens();
  test::WriteFile(DriverRig::kResultsFile, "sent");

  // With nothing to print, the end screens follow.
  krv.Restart({"-p", "-n"});
  EXPECT_EQ(krv.run().test.results.correctItems, 3);
  LeaveLastScreens();
  EXPECT_EQ(test::ReadFile(DriverRig::kResultsFile), "sent");
}

TEST_F(Delivery, AReprintPrintsUnlessToldNotTo) {
  test.Set(Property::PrintScript, "Report");
  file.Object(td::kScript, "Report").Bytes("Score: <score%s>\r\n");
  const auto printed = [] { return sys::FindFiles("*.pdf").size(); };
  krv.Start(file, {"-n"});
  GoOn();
  Answer(3);
  EndReview();
  LeaveLastScreens();
  ASSERT_EQ(printed(), 1);

  krv.Restart({"-p", "-n", "-s"});
  LeaveLastScreens();
  EXPECT_EQ(printed(), 1);
  krv.Restart({"-p", "-n"});
  LeaveLastScreens();
  EXPECT_EQ(printed(), 2);
}

// At 0:00 of the test the item ends by itself, and so does the comment period's review at its end.
TEST_F(Delivery, TheTimedPartAndTheCommentPeriodEndByThemselves) {
  test.Set(Property::TimeLimit, 1);
  krv.Start(file, {"-c1"});
  GoOn();
  krv.Pass(60s);
  ASSERT_TRUE(krv.Shows("There is no time remaining in your session."));
  krv.Click("OK");
  ASSERT_TRUE(krv.Shows("The comment period will be 1 minutes."));
  krv.Click("OK");
  ASSERT_EQ(state(), DELIVERY_REVIEW);
  krv.Pass(60s);
  ASSERT_TRUE(krv.Shows("There is no time remaining in your session."));
  krv.Click("OK");
  LeaveLastScreens();
}

// Killed while the notice of 0:00 is shown, the run goes on where the notice leads, and says so
// once: the answer that stood at 0:00 is the one that counts.
TEST_F(Delivery, ARestartWithNoTimeLeftShowsNoItemOfTheSpentPart) {
  test.Set(Property::TimeLimit, 1).Set(Property::AllowReview, 0);
  krv.Start(file);
  GoOn();
  Answer(1);
  krv.Type("b");
  krv.Pass(60s);
  ASSERT_TRUE(krv.Shows("There is no time remaining in your session."));

  krv.Restart();
  ASSERT_TRUE(krv.Shows("There is no time remaining in your session."));
  krv.Click("OK");
  EXPECT_EQ(state(), DELIVERY_SUMMARY);
  EXPECT_TRUE(ResultsSay("\nA2=2,s,\"B\","));
  EXPECT_TRUE(ResultsSay("\nTimeUsed=60\r"));
  LeaveLastScreens();
}

TEST_F(Delivery, ARestartWithNoTimeLeftInASectionGoesOnToTheNext) {
  StartAtAMinutesSectionItem();
  krv.Type("b");
  krv.Pass(60s);
  ASSERT_TRUE(krv.Shows("There is no time remaining in this section."));

  krv.Restart();
  ASSERT_TRUE(krv.Shows("There is no time remaining in this section."));
  krv.Click("OK");
  EXPECT_EQ(state(), DELIVERY_SECTION_INTRO);
  EXPECT_EQ(krv.run().currentItem, 2);
  EXPECT_EQ(krv.run().test.items[0].response, "B");
}

// In whole-test delivery a section's limit bounds each stay on its items. A restart goes on with
// the stay that was cut off, whether it had ended at 0:00 or was still running, after the test's
// own introduction, which starts what the next section may need.
TEST_F(Delivery, ARestartGoesOnWithTheStayThatASectionsLimitBounds) {
  DeliverBySection();
  test.Set(Property::SessionTimeLimit, 30);
  first.Set(Property::TimeLimit, 1);
  krv.Start(file);
  GoOn();
  GoOn();
  Answer(1);
  krv.Type("b");
  krv.Pass(40s);
  krv.Restart();
  ASSERT_EQ(state(), DELIVERY_INTRO);
  GoOn();
  GoOn();
  ASSERT_EQ(krv.run().currentItem, 1);
  krv.Pass(30s);
  ASSERT_TRUE(krv.Shows("There is no time remaining in this section."));

  krv.Restart();
  ASSERT_EQ(state(), DELIVERY_INTRO);
  GoOn();
  ASSERT_TRUE(krv.Shows("There is no time remaining in this section."));
  krv.Click("OK");
  ASSERT_EQ(state(), DELIVERY_SECTION_INTRO);
  EXPECT_EQ(krv.run().currentItem, 2);
  EXPECT_EQ(krv.run().test.items[1].response, "B");
  // Back in the first section, a stay counts afresh, as it does in a run that never stopped.
  krv.Click("Previous");
  ASSERT_EQ(krv.run().currentItem, 1);
  krv.Pass(2s);
  EXPECT_FALSE(krv.Shows("There is no time remaining in this section."));
}

// The clock books the stay, with the answer that stands, every few seconds: a crash gives back
// no more, wherever the candidate is.
TEST_F(Delivery, ACrashCostsTheCandidateAFewSecondsAtMost) {
  test.Set(Property::TimeLimit, 5);
  krv.Start(file, {"-c5"});
  GoOn();
  krv.Type("b");
  krv.Pass(40s);
  krv.Restart({"-c5"});
  EXPECT_GE(krv.run().test.items[0].timeUsed, 40 - kBookingSeconds);
  EXPECT_EQ(krv.run().test.items[0].response, "B");
  EXPECT_TRUE(krv.run().test.items[0].flags.Has(ItemFlag::Complete));

  GoOn();
  Answer(3);
  ASSERT_EQ(state(), DELIVERY_REVIEW);
  const int32_t beforeReview = krv.run().clock.testTimeUsed;
  krv.Pass(40s);
  krv.Restart({"-c5"});
  EXPECT_GE(krv.run().clock.testTimeUsed, beforeReview + 40 - kBookingSeconds);

  GoOn();
  EndReview();
  ASSERT_TRUE(krv.Shows("The comment period will be 5 minutes."));
  krv.Click("OK");
  krv.Pass(40s);
  krv.Restart({"-c5"});
  EXPECT_TRUE(krv.run().inCommentPeriod);
  EXPECT_GE(krv.run().clock.testTimeUsed, 40 - kBookingSeconds);
}

}  // namespace
}  // namespace krv
