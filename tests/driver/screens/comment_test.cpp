/*
 * Opens the comment window from the introduction, items, exhibits, feedback and the comment
 * period, and checks what ends up in the comment file. The fixture builds a test of two items;
 * each case starts it, types its comments into whatever window is in front, and reads the file
 * through Collected as its last step, since that leaves the remaining screens. Settings have to be
 * made before Launch or Begin, which hand the test to the driver.
 */
#include <gmock/gmock.h>

#include "platform/system/directory.h"
#include "resources/driver/side_dialogs.h"
#include "tests/driver/screens/candidate.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

struct Comments : Candidate {
  Comments() {
    main.Set(Property::AllowComments, 1);
    AddExhibit("Map");
    samples::ListBuilder& section = main.Section("S");
    for (const char* name : {"Q1", "Q2"}) {
      // A is right for both items, so the answer given decides which feedback appears, and thereby
      // the name its comment is filed under.
      section.Choice(name, "?", {"a", "b"}, "A")
          .Set(Property::Exhibit, "Map")
          .Feedback(Property::CorrectFeedback, samples::TextDisplay("Right."))
          .Feedback(Property::WrongFeedback, samples::TextDisplay("Wrong."));
    }
  }

  void Comment(std::string_view text) {
    screen.Click("Comment");
    screen.Type(text);
    screen.Click("OK");
  }
  void AnswerAndDismissFeedback() {
    Answer("A");
    screen.Click("OK");
  }
  // Fits a review in which both items are answered. With Q2 skipped, the comment period case has
  // to answer another question first.
  void EndSession() {
    screen.Click("End");
    ExpectAlert("This will end your session.");
  }
  // Leaves the results and gives the comment file.
  std::string Collected() {
    // The bound keeps a driver that will not end from holding up the test; one that has already
    // ended gets no key at all.
    for (int screens = 0; screens < 3 && screen.IsRunning(); ++screens)
      screen.Press(gui::Key::Enter);
    const auto files = sys::FindFiles("*.cmt");
    // No file, or more than one, gives an empty string, so the caller's match fails instead of
    // reading an arbitrary file.
    return files.size() == 1 ? test::ReadFile(files.front().name) : "";
  }
};

TEST_F(Comments, EachIsFiledUnderWhatItIsAbout) {
  Launch();
  Comment("on the introduction");
  screen.Click("Start");
  Comment("on the item");
  screen.Click(item_dialog::kExhibit);
  Comment("on the map");
  screen.Click("Close");
  for (const char* answer : {"B", "A"}) {
    Answer(answer);
    ASSERT_EQ(screen.Title(), "Feedback");
    Comment(std::string("after ") + answer);
    // Closing the feedback moves on: to Q2 the first time, and the second time to the review,
    // where EndSession finds its button.
    screen.Press(gui::Key::Escape);
  }
  EndSession();

  // The order is not that of typing: the introduction came first and is filed last. The exhibit's
  // line also names Q1, the item it was opened from, while the introduction has no item and leaves
  // that field empty.
  EXPECT_THAT(Collected(), HasSubstr("Comment>Item>Q1>Q1>on the item>\r\n"
                                     "Comment>Feedback0>Q1>Q1>after B>\r\n"
                                     "Comment>Feedback1>Q2>Q2>after A>\r\n"
                                     "Comment>Exhibit>Map>Q1>on the map>\r\n"
                                     "Comment>Introduction>Standard>>on the introduction>\r\n"));
}

TEST_F(Comments, CancelAsksAboutChanges) {
  Begin();
  screen.Click("Comment");
  screen.Type("One\nTwo");
  screen.Click("Cancel");
  ExpectAlert("Do you want to save those changes?", "Cancel");
  // Cancel in the question returns to the editing with the text intact, so this lands behind
  // "Two".
  screen.Type("!");
  screen.Click("Cancel");
  ExpectAlert("Do you want to save those changes?", "Yes");

  screen.Click("Comment");
  screen.Type("Unwanted");
  screen.Press(gui::Key::Escape);
  ExpectAlert("Do you want to save those changes?", "No");
  screen.Click("Comment");
  EXPECT_EQ(screen.Text(comment_dialog::kText), "One\r\nTwo!");
  // Nothing has changed since the window opened, so it closes without a question and the item is
  // in front again.
  screen.Click("Cancel");
  EXPECT_EQ(screen.Front(), driver().itemDialog);
}

TEST_F(Comments, OneOnTheIntroductionSurvivesExit) {
  Launch();
  Comment("Wrong test");
  screen.Click("Exit");
  EXPECT_THAT(Collected(), HasSubstr(">Wrong test>"));
}

TEST_F(Comments, WithACommentPeriodTheyWaitForIt) {
  main.Set(Property::CommentPeriod, 5);
  Begin();
  Answer("A");
  EXPECT_THAT(screen.Texts(), Not(Contains("Comment")));
  screen.Click("OK");
  Answer("");
  screen.Click("End");
  ExpectAlert("Do you wish to exit?", "Yes");
  ExpectAlert("This will end your session.");
  ExpectAlert("The comment period will be 5 minutes.");

  EXPECT_EQ(screen.Title(), "Item Comments");
  // Q2 was skipped, yet the comment period does not mark it, as its answers can no longer change.
  EXPECT_THAT(screen.Texts(), Not(Contains(HasSubstr("Incomplete"))));
  screen.Type("2\n");
  Comment("Too hard");
  screen.Click(item_dialog::kItemReview);
  screen.Click("End");
  ExpectAlert("This will end the comment period.");
  EXPECT_THAT(Collected(), HasSubstr("Comment>Item>Q2>Q2>Too hard>"));
}

// The clock does not stop for a comment: at 0:00 the window closes, with what was typed kept,
// also where it was opened from an exhibit that closes with the item.
void ExpectTheCommentToCloseAtZero(Comments& test, bool onTheExhibit, std::string_view filed) {
  test.main.Set(Property::TimeLimit, 1);
  test.Begin();
  if (onTheExhibit) test.screen.Click(item_dialog::kExhibit);
  test.screen.Click("Comment");
  test.screen.Type("half a tho");
  test.screen.Pass(std::chrono::seconds(60));
  test.ExpectAlert("There is no time remaining in your session.");
  // The typed text must be gone from the screen without OK or a question about saving, and still
  // reach the file.
  EXPECT_THAT(test.screen.Texts(), Not(Contains("half a tho")));
  // With the time used up, the results follow directly and no review comes between.
  EXPECT_THAT(test.screen.Title(), HasSubstr("Results for"));
  EXPECT_THAT(test.Collected(), HasSubstr(filed));
}

TEST_F(Comments, TheWindowClosesAtZeroWithItsTextKept) {
  ExpectTheCommentToCloseAtZero(*this, false, "Comment>Item>Q1>Q1>half a tho>");
}

TEST_F(Comments, TheWindowOfAnExhibitClosesAtZeroWithItsTextKept) {
  ExpectTheCommentToCloseAtZero(*this, true, "Comment>Exhibit>Map>Q1>half a tho>");
}

}  // namespace
}  // namespace krv
