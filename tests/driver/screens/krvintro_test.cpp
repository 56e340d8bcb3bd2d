/*
 * Starts the driver with a small test of two sections and checks what comes before the items: the
 * text of the built-in page, the buttons each page offers, and where a restart or the end of the
 * time leads. Most tests set properties on main or a section, start the rig, press buttons, and
 * compare the visible captions or the delivery state. Settings of the running test are also
 * changed in place to see the text recomposed.
 */
#include <gtest/gtest.h>

#include "driver/screens/default_intro.h"
#include "resources/driver/intro_resources.h"
#include "tests/support/driver/driver_rig.h"

namespace krv {
namespace {

using namespace intro_dialog;
using namespace std::chrono_literals;
using enum DeliveryState;
using samples::List;

struct Introduction : testing::Test {
  Introduction() {
    europe.Choices("E", 1);
    asia.Choices("A", 1);
    // These two pages exist for every test. A test that needs a missing one names a page that is
    // not in this list.
    for (const char* page : {"Hello", "Rules"}) {
      file.Object(td::kDisplay, page) = samples::TextDisplay(page);
    }
  }

  // Sections are delivered one by one with both properties set. MixingMode alone still gives a
  // whole test, with a section's pages between its items.
  void DeliverPerSection() { main.Set(Property::MixingMode, 1).Set(Property::PerSectionMode, 1); }
  // From left to right.
  std::string Buttons() const {
    std::string captions;
    // The plus signs turn the enumerators into int, so the list has one element type. A space
    // follows each caption, including the last.
    for (const int id : {+kStart, +kPrevious, +kExit, +kComment}) {
      if (krv.Item(id).IsVisible()) captions += krv.Text(id) + ' ';
    }
    return captions;
  }
  DeliveryState State() { return krv.run().deliveryState; }

  samples::TestFile file;
  samples::TestBuilder& main = file.Test("Main", "Capitals");
  samples::ListBuilder& europe = main.Section("Europe");
  samples::ListBuilder& asia = main.Section("Asia");
  test::DriverRig krv;
};

TEST_F(Introduction, TheBuiltInPageDescribesTheTest) {
  main.PassScore(60).Set(Property::TimeLimit, 30).Set(Property::AllowSkipping, 0);
  krv.Start(file);
  // Composes the text afresh from the live run on each call, so the changes below show at once. A
  // failure becomes a word that matches none of the expected texts.
  const auto text = [&] { return ComposeIntroText(krv.run()).value_or("failed"); };
  EXPECT_EQ(text(),
            "You are ready to start the test for this subject. There are 2 items on this test. "
            "You will successfully complete this test by obtaining a score of at least 60. "
            "Skipping questions will not be allowed. "
            "The time allotted for this test is 30 minutes. ");

  TestSettings& settings = krv.run().test.settings;
  krv.run().restarted = settings.allowSkipping = true;
  // Of the 30 minutes, 600 seconds are used, which leaves the 20 that the restart text names.
  krv.run().clock.testTimeUsed = 600;
  settings.graded = settings.allowChanges = false;
  EXPECT_EQ(text(),
            "You are ready to restart the test for this subject. There are 2 items on this test. "
            "You will not be assigned a grade for this test at this time. Choose your answers "
            "carefully, for you will not be able to change your mind after answering a question. "
            "You have 20 minutes remaining to complete this test. ");

  krv.run().restarted = false;
  // A test limit of 0 means none, so the session's 10 minutes are named. They are named in full,
  // since this is no longer a restart.
  settings.timeLimit = 0;
  settings.sessionTimeLimit = 10;
  EXPECT_TRUE(text().ends_with("The time allotted for this test is 10 minutes. ")) << text();
}

TEST_F(Introduction, WithoutExitItDoesNotOfferEsc) {
  krv.Start(file);
  EXPECT_EQ(krv.Text(kPrompt),
            "Press Enter to start your test now, or Esc to leave.  "
            "You may press F1 at any time for help.");
  krv.Restart({"-a"});
  EXPECT_EQ(Buttons(), "&Start ");
  EXPECT_EQ(krv.Text(kPrompt),
            "Press Enter to start your test now.  You may press F1 at any time for help.");
  // With -a there is no way out by Exit, so Escape must leave the state as it is.
  krv.Press(gui::Key::Escape);
  EXPECT_EQ(State(), DELIVERY_INTRO);
}

TEST_F(Introduction, ExitLeavesUnlessShiftAndCtrlAskForTheAboutBox) {
  krv.Start(file);
  EXPECT_EQ(Buttons(), "&Start E&xit ");
  krv.Press(gui::Key::Escape, {gui::Modifier::Shift, gui::Modifier::Control});
  EXPECT_EQ(krv.Title(), "About Quarnex Test Driver");
  for (const char* value : {"W22.0", "ENU", "155", "37"}) EXPECT_TRUE(krv.Shows(value)) << value;
  krv.Click("OK");
  EXPECT_EQ(State(), DELIVERY_INTRO);
  krv.Press(gui::Key::Escape);
  EXPECT_EQ(krv.exitStatus(), 0);
}

TEST_F(Introduction, ATitleDisplayWithoutExitCanOnlyBeStarted) {
  main.Set(Property::TitleDisplay, "Hello").Set(Property::AllowComments, 1);
  krv.Start(file, {"-a"});
  EXPECT_EQ(Buttons(), "&Start &Comment ");
  krv.Press(gui::Key::Escape);
  // Closing the window is refused just like Escape, so the page is still there for Enter to start
  // the test.
  krv.Close();
  krv.Press(gui::Key::Enter);
  EXPECT_EQ(State(), DELIVERY_ITEMS);
}

TEST_F(Introduction, PagesTurnAndTheLastOneStarts) {
  main.Set(Property::IntroPages, List{"Hello", "Rules"});
  krv.Start(file);
  EXPECT_EQ(Buttons(), "&Next E&xit ");
  krv.Click("Next");
  EXPECT_EQ(Buttons(), "&Start &Previous E&xit ");
  krv.Click("Previous");
  EXPECT_EQ(Buttons(), "&Next E&xit ");
  // Back on the first page, the first Enter turns to the second page and the other one starts the
  // test.
  krv.Type("\n\n");
  EXPECT_EQ(State(), DELIVERY_ITEMS);
}

TEST_F(Introduction, AMissingPageIsNamed) {
  main.Set(Property::IntroPages, List{"Hello", "Lost"});
  krv.Start(file);
  krv.Click("Next");
  EXPECT_TRUE(krv.driver().dialogs.PendingFatalText().ends_with("script 'Lost' can't be found"));
}

TEST_F(Introduction, ASectionsPagesLieBetweenTheItemsOfAWholeTest) {
  main.Set(Property::MixingMode, 1);
  asia.Set(Property::IntroPages, List{"Hello"});
  krv.Start(file);
  // The first Enter starts the test and the second leaves Europe's item unanswered, which leads to
  // the page of Asia.
  krv.Type("\n\n");
  ASSERT_EQ(State(), DELIVERY_SECTION_INTRO);
  EXPECT_EQ(Buttons(), "&Next &Previous ");
  krv.Click("Previous");
  EXPECT_EQ(State(), DELIVERY_ITEMS);
  EXPECT_EQ(krv.run().currentItem, 0);
}

TEST_F(Introduction, ALateSectionSaysSoAndARestartResumesOnItsPage) {
  DeliverPerSection();
  main.Set(Property::SessionTimeLimit, 10);
  europe.Set(Property::IntroPages, List{"Hello", "Rules"}).Set(Property::TimeLimit, 9);
  krv.Start(file);
  // Of the session's 10:00, 1:55 goes by here. The 8:05 left is less than the section's own 9:00,
  // hence the warning.
  krv.Pass(115s);
  krv.Click("Start");
  EXPECT_TRUE(krv.Shows("Only 8:05 minute(s) remain"));
  krv.Click("OK");
  EXPECT_EQ(krv.run().test.sections[0].startTime, sys::Now());
  krv.Click("Next");
  // The second page was open, so the restart must come back to it after repeating the warning:
  // Start and Previous show that it is the last page.
  krv.Restart();
  krv.Click("OK");
  EXPECT_EQ(Buttons(), "&Start &Previous E&xit ");
}

// Help that was opened on it closes with it.
void ExpectAnyButtonToEndItOnceTheSessionIsOver(Introduction& test, std::chrono::seconds late) {
  test.main.Set(Property::SessionTimeLimit, 1);
  test.krv.Start(test.file);
  // Taken before Help opens, which would then be the window in front. The Start button is later
  // clicked through it.
  const gui::Window intro = test.krv.Front();
  test.krv.Click("Help");
  test.krv.Pass(late);
  test.krv.Click(intro.Item(kStart));
  EXPECT_TRUE(test.krv.Shows("There is no time remaining in your session."));
  test.krv.Click("OK");
  EXPECT_EQ(test.krv.run().restartPoint, RestartPoint::Finished);
  for (const gui::Window window : gui::TopLevelWindows()) {
    EXPECT_FALSE(window.IsVisible() && window.Text() == "Help");
  }
}

TEST_F(Introduction, AnyButtonEndsItOnceTheSessionIsOver) {
  ExpectAnyButtonToEndItOnceTheSessionIsOver(*this, 61s);
}

TEST_F(Introduction, AnyButtonEndsItAtTheSessionsLastSecond) {
  // Sixty seconds is the first moment with no time left, and the test above covers a second beyond
  // it.
  ExpectAnyButtonToEndItOnceTheSessionIsOver(*this, 60s);
}

TEST_F(Introduction, ASectionWithoutTimeDoesNotLockARestartOut) {
  DeliverPerSection();
  main.Set(Property::SessionTimeLimit, 60);
  europe.Set(Property::TimeLimit, 1);
  krv.Start(file);
  krv.Click("Start");
  krv.Pass(60s);
  ASSERT_TRUE(krv.Shows("There is no time remaining in this section."));
  // The restart comes while the notice is still up. The section's used minute must be kept, so
  // starting again meets the same notice, and OK then goes on to the next section.
  krv.Restart();
  ASSERT_GE(krv.run().test.sections[0].timeUsed, 60);
  ASSERT_EQ(State(), DELIVERY_INTRO);
  krv.Click("Start");
  ASSERT_TRUE(krv.Shows("There is no time remaining in this section."));
  krv.Click("OK");
  EXPECT_EQ(State(), DELIVERY_ITEMS);
  EXPECT_EQ(krv.run().CurrentSection()->name, "Asia");
}

}  // namespace
}  // namespace krv
