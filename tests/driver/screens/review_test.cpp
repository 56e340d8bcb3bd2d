/*
 * Takes a candidate to the item review and checks its list, its buttons, the questions asked
 * before ending, and the time that runs meanwhile. Tests build sections, call Begin, and answer
 * their way to the review; an empty answer leaves an item incomplete. What the list draws is
 * judged by the pixels of a picture, as its colours and answers are not window texts. Some tests
 * change the running test in place, so that one condition can change while the review stays open.
 */
#include <gmock/gmock.h>

#include "platform/gui/help.h"
#include "resources/driver/review_dialog.h"
#include "tests/driver/screens/candidate.h"

namespace krv {
namespace {

using namespace review_dialog;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using namespace std::chrono_literals;

constexpr gui::Color kYellow{255, 255, 0};
constexpr gui::Color kRed{255, 0, 0};

struct Review : Candidate {
  // Looked up on each call, because a test may leave the review and open it again.
  gui::ListBox List() const { return gui::ListBox(screen.Item(kList)); }

  bool RowShows(int row, gui::Color color) {
    const gui::Bitmap picture = screen.Picture();
    // The row's rectangle is relative to the list and the picture covers the screen, so it is
    // moved by the list's origin. A row at {0, 20, 100, 40} in a list at {50, 60} is searched at
    // {50, 80, 150, 100}. The row has to be in view.
    const gui::Rect rect = List().RowRect(row).Moved(List().ClientToScreen({}));
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (picture.Pixel({x, y}) == color) return true;
      }
    }
    return false;
  }
  // Per section, at the review of a first section of one minute in a session of ten.
  void ReviewAMinutesSection() {
    main.Set(Property::PerSectionMode, 1).Set(Property::MixingMode, 1);
    main.Set(Property::SessionTimeLimit, 10);
    main.Section("First").Set(Property::TimeLimit, 1).Choices("P", 1);
    main.Section("Second").Set(Property::Title, "Rivers").Choices("Q", 1);
    Begin();
    Answer("A");
    // A failure here returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well. The section's full minute is still ahead at this point.
    ASSERT_EQ(screen.Title(), "First: Item Review");
  }
  // Of a row that is not selected: the pixels drawn on its white.
  int InkIn(int row) {
    const gui::Bitmap picture = screen.Picture();
    const gui::Rect rect = List().RowRect(row).Moved(List().ClientToScreen({}));
    int ink = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      // The comparison adds 1 for each pixel that is not white. A selected row has another
      // background and would count nearly whole.
      for (int x = rect.left; x < rect.right; ++x) ink += picture.Pixel({x, y}) != gui::kWhite;
    }
    return ink;
  }
};

TEST_F(Review, ShowsWhatIsMarkedOrIncompleteAndLeadsBackToIt) {
  main.Section("S").Choices("Q", 4);
  Begin();
  Answer("A");
  // The mark goes on Q2 before it is answered, and Q3 is left empty, so row 1 must be yellow and
  // row 2 red, and no other row either colour.
  screen.Click(item_dialog::kMark);
  Answer("B");
  Answer("", "C");

  EXPECT_EQ(screen.Title(), "Item Review");
  EXPECT_THAT(screen.Texts(), IsSupersetOf({"4 Items", " = Marked Items", " = Incomplete Items"}));
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(RowShows(row, kYellow), row == 1) << row;
    EXPECT_EQ(RowShows(row, kRed), row == 2) << row;
  }
  const gui::Point firstLegend = screen.Item(kMarkedLegend).Bounds().topLeft();

  screen.Click("Review Marked");
  EXPECT_EQ(ItemName(), "Q2");
  screen.Click(item_dialog::kMark);
  screen.Click(item_dialog::kItemReview);
  EXPECT_THAT(screen.Texts(), Not(Contains("Review Marked")));
  // Once nothing is marked, the legend for incomplete items moves up into the free place.
  EXPECT_EQ(screen.Item(kIncompleteLegend).Bounds().top, firstLegend.y);
  // The review opens with the number of the item it was called from.
  EXPECT_EQ(screen.Text(kNumber), "2");

  screen.Click("Review Incomplete");
  EXPECT_EQ(ItemName(), "Q3");
  Answer("A");
  EXPECT_THAT(screen.Texts(), Not(Contains(HasSubstr("Incomplete"))));
}

struct ReviewOfManyItems : Review, testing::WithParamInterface<int> {};

TEST_P(ReviewOfManyItems, HasAScrollBarOnlyWhenSomeRowIsOutOfView) {
  const int count = GetParam();
  main.Section("S").Choices("Q", count);
  Begin();
  // Posted from the first item, which saves going through as many as 100 items to reach the
  // review.
  driver().itemDialog.Post(gui::WM_COMMAND, gui::Command{.id = item_dialog::kItemReview});
  screen.Settle();
  ASSERT_TRUE(screen.Shows("Review Item"));

  const gui::Bitmap picture = screen.Picture(List());
  const gui::Rect client = List().ClientRect();
  const gui::Rect last = List().RowRect(count - 1);
  // Cutting the last row with the visible area leaves it unchanged exactly when it lies wholly
  // inside.
  const bool allInView = last.Intersected(client) == last;
  // A point close to the lower right corner, where a scroll bar would be drawn. White means that
  // there is none.
  const bool hasBar = picture.Pixel({client.right - 8, client.bottom - 6}) != gui::kWhite;
  EXPECT_NE(hasBar, allInView);
  EXPECT_EQ(allInView, count < 100);
}

INSTANTIATE_TEST_SUITE_P(, ReviewOfManyItems, testing::Values(4, 30, 54, 100));

TEST_F(Review, TakesAnItemByItsNumberOrItsRow) {
  main.Section("S").Choices("Q", 3);
  Begin();
  Answer("A", "A", "A");
  // One below the range, one above it, and something that is not a number get the same alert.
  for (const char* number : {"0\n", "4\n", "x\n"}) {
    screen.Type(number);
    ExpectAlert("Enter a number between 1 and 3.");
  }
  screen.Type("3\n");
  EXPECT_EQ(ItemName(), "Q3");

  screen.Click(item_dialog::kItemReview);
  // Five pixels in from the corner, so that the point is clearly inside the row.
  const gui::Point inSecondRow = List().RowRect(1).topLeft() + gui::Point{5, 5};
  screen.Click(List(), inSecondRow);
  EXPECT_EQ(screen.Text(kNumber), "2");
  screen.DoubleClick(List(), inSecondRow);
  EXPECT_EQ(ItemName(), "Q2");
}

TEST_F(Review, AnItemOffThePathCannotBeChosenAndIsNotMissed) {
  using enum Property;
  samples::ListBuilder& section = main.Section("S").Set(SectionKind, 2);
  // Q2 is on the path only if Q1 was answered A. Answering B leads from Q1 to Q3, so the second
  // answer given below belongs to Q3.
  section.Set(Rules).Set(RuleItem, "Q1").Set(CMD_IF, R"(ItemResponse["Q1"] == "A")");
  section.Set(RuleItem, "Q2").Set(CMD_END).Set(RuleItem, "Q3").Set(EndRules).Choices("Q", 3);
  Begin();
  Answer("B", "A");

  EXPECT_THAT(screen.Texts(), Not(Contains("Review Incomplete")));
  screen.Type("2\n");
  ExpectAlert("this item is not available for review");
  List().Select(1);
  // Cleared after the row is selected, so the button has the selection alone to go by and must
  // refuse it too.
  screen.Item(kNumber).SetText("");
  screen.Click("Review Item");
  ExpectAlert("this item is not available for review");
}

TEST_F(Review, EndingAsksEachQuestionInTurn) {
  main.Set(Property::EndTestExpression, R"(ItemResponse["Q1"] == "A")", "Think again.");
  main.Set(Property::ReviewQuestion, "Leave gaps?").Section("S").Choices("Q", 3);
  Begin();
  Answer("B", "", "");
  const auto require = [&](bool required) {
    // Changes Q3 in the running test, so it can be called only after Begin.
    driver().run.test.items[2].flags2.Set(ItemFlag2::MaySkip, !required);
  };
  require(true);

  screen.Click("End");
  ExpectAlert("Think again.");
  // Makes the end expression true without leaving the review, so the next End gets as far as the
  // required item.
  driver().run.test.items[0].response = "A";
  screen.Click("End");
  ExpectAlert("You may not exit until the highlighted item");
  // Q2 is empty as well but may be skipped, so the selection goes to Q3, in row 2 with number 3.
  EXPECT_EQ(List().Selection(), 2);
  EXPECT_EQ(screen.Text(kNumber), "3");

  require(false);
  screen.Click("End");
  // No stops here, while Yes leads to the last question. Cancelling that one returns to the
  // review, and the next End asks again from the gaps on.
  ExpectAlert("Leave gaps?", "No");
  screen.Click("End");
  ExpectAlert("Leave gaps?", "Yes");
  ExpectAlert("This will end your session.", "Cancel");
  EXPECT_EQ(gui::FocusWindow(), screen.Item(kNumber));
  screen.Click("End");
  ExpectAlert("Leave gaps?", "Yes");
  ExpectAlert("This will end your session.");
  EXPECT_EQ(driver().run.deliveryState, DeliveryState::DELIVERY_SUMMARY);
}

TEST_F(Review, ABadEndExpressionIsTheErrorShown) {
  main.Set(Property::EndTestExpression, "1 +", "No").Section("S").Choices("Q", 2);
  Begin();
  Answer("A");
  Answer("A");
  // The error may come up before the review does or when End is pressed; either way it must name
  // the expression.
  if (screen.Title() == "Item Review") screen.Click("End");
  EXPECT_THAT(driver().dialogs.PendingFatalText(), HasSubstr("end_test expression"));
}

TEST_F(Review, ItsTimeCountsForTheTestAndEndsIt) {
  main.Set(Property::TimeLimit, 2).Section("S").Choices("Q", 2);
  Begin();
  Answer("A", "");
  screen.Pass(30s);
  EXPECT_EQ(screen.Text(kTime), "Time Remaining: 1:30");
  screen.Click("Review Item");
  EXPECT_EQ(driver().run.clock.testTimeUsed, 30);
  // The 30 seconds in the review count for the test but not for the item it was opened from.
  EXPECT_EQ(driver().run.test.items[0].timeUsed, 0);

  screen.Click(item_dialog::kItemReview);
  // 30 + 89 = 119 seconds, one short of the two minutes.
  screen.Pass(89s);
  EXPECT_EQ(driver().run.deliveryState, DeliveryState::DELIVERY_REVIEW);
  screen.Pass(1s);
  ExpectAlert("There is no time remaining in your session.");
  EXPECT_EQ(driver().run.deliveryState, DeliveryState::DELIVERY_SUMMARY);
}

// A whole test's review is of every section, so only the session's end ends it; a review of one
// section ends with that section's time.
TEST_F(Review, OnlyTheTimeOfWhatItReviewsEndsIt) {
  main.Set(Property::SessionTimeLimit, 2).Section("S").Set(Property::TimeLimit, 1).Choices("Q", 1);
  Begin();
  Answer("A");
  ASSERT_EQ(screen.Title(), "Item Review");
  // Past the section's minute but within the session. The next 59 seconds make 120 and end it.
  screen.Pass(61s);
  EXPECT_EQ(driver().run.deliveryState, DeliveryState::DELIVERY_REVIEW);
  screen.Pass(59s);
  ExpectAlert("There is no time remaining in your session.");
  EXPECT_EQ(driver().run.deliveryState, DeliveryState::DELIVERY_SUMMARY);
}

TEST_F(Review, ASectionsTimeEndsTheReviewOfThatSection) {
  ASSERT_NO_FATAL_FAILURE(ReviewAMinutesSection());
  screen.Pass(60s);
  ExpectAlert("There is no time remaining in this section.");
  EXPECT_EQ(screen.Title(), "Rivers: Item 1 of 1");
}

bool ShowsHelp() {
  return std::ranges::any_of(gui::TopLevelWindows(), [](gui::Window window) {
    return gui::IsHelpWindow(window) && window.IsVisible();
  });
}

// Nothing opened over the review outlives the section's time: a question is answered as Cancel,
// and the next section follows all the same.
struct ReviewOpenAtZero : Review, testing::WithParamInterface<std::string_view> {};

TEST_P(ReviewOpenAtZero, EndsWithIt) {
  const std::string_view opener = GetParam();
  ASSERT_NO_FATAL_FAILURE(ReviewAMinutesSection());
  // The clock is clicked by its id and the other two by their captions.
  opener == "Clock" ? screen.Click(kClock) : screen.Click(opener);
  if (opener == "Help") {
    ASSERT_TRUE(ShowsHelp());
  } else {
    // Makes sure that something really lies over the review before the time runs out; otherwise
    // the test would show nothing about closing it.
    ASSERT_NE(screen.Title(), "First: Item Review") << "the question or the time is over it";
  }
  screen.Pass(60s);
  ExpectAlert("There is no time remaining in this section.");
  EXPECT_EQ(screen.Title(), "Rivers: Item 1 of 1");
  EXPECT_FALSE(ShowsHelp());
}

INSTANTIATE_TEST_SUITE_P(Questions, ReviewOpenAtZero, testing::Values("End", "Clock", "Help"));

TEST_F(Review, EachSectionHasItsOwnNumberedFromOne) {
  main.Set(Property::PerSectionMode, 1).Set(Property::MixingMode, 1);
  main.Section("First").Choices("P", 2);
  main.Section("Second").Set(Property::Title, "Rivers").Choices("Q", 3);
  Begin();
  Answer("A", "A");
  screen.Pass(5s);
  screen.Click("End");
  ExpectAlert("This will end this section.");
  EXPECT_EQ(driver().run.test.sections[0].endTime, sys::Now());
  // The five seconds spent in the review are charged to the section.
  EXPECT_EQ(driver().run.test.sections[0].timeUsed, 5);

  Answer("A", "A", "A");
  EXPECT_EQ(screen.Title(), "Rivers: Item Review");
  EXPECT_EQ(List().Count(), 3);
  // Number 2 means the second item of this section, Q2, not the second of the whole test, which is
  // P2.
  screen.Type("2\n");
  EXPECT_EQ(ItemName(), "Q2");
}

TEST_F(Review, InTheCommentPeriodNothingIsIncompleteAndTheAnswersMayBeHidden) {
  main.Set(Property::CommentPeriod, 5).Set(Property::ShowAnswersInCommentPeriod, 0);
  main.Section("S").Choices("Q", 3);
  Begin();
  // Q3 stays empty, so End first asks about leaving, and its row would be red in an ordinary
  // review.
  Answer("A", "A", "");
  screen.Click("End");
  ExpectAlert("Do you wish to exit?", "Yes");
  ExpectAlert("This will end your session.");
  ExpectAlert("The comment period will be 5 minutes.");
  ASSERT_EQ(screen.Title(), "Item Comments");
  EXPECT_FALSE(RowShows(2, kRed));
  // With answers hidden the row shows its number alone. This count is the measure for the picture
  // with answers below.
  const int numberOnly = InkIn(1);

  driver().run.test.settings.showAnswersInCommentPeriod = true;
  // The setting is changed behind the list's back, so the list has to be told to draw itself
  // again.
  List().Invalidate();
  screen.Settle();
  EXPECT_GT(InkIn(1), numberOnly);
  EXPECT_FALSE(RowShows(2, kRed));
}

TEST_F(Review, ALongListScrollsInThreeColumns) {
  main.Section("S").Choices("Q", 80);
  Begin();
  // Passing over all 80 items without an answer leads to the review after the last one.
  for (int item = 0; item < 80; ++item) Answer("");
  EXPECT_NEAR(List().RowRect(0).width(), List().ClientRect().width() / 3, 2);  // less the frame
}

}  // namespace
}  // namespace krv
