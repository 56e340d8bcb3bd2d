/*
 * Checks what a candidate sees once the last answer is given: the verdict, the displays around it,
 * the section scores and the reprint. The first case feeds hand-made results to BuildResultsText;
 * the others run the whole driver on a test with one question. They set up the file first, since
 * TakeTest starts the driver with it, and then walk the screens, telling them apart by title,
 * buttons and background colour.
 */
#include <gmock/gmock.h>

#include "driver/screens/results_text.h"
#include "driver/shell/comment_store.h"
#include "platform/gui/loop.h"
#include "platform/system/directory.h"
#include "resources/driver/result_dialogs.h"
#include "samples/builder/candidate.h"
#include "samples/builder/display/display.h"
#include "samples/builder/require.h"
#include "tests/support/driver/driver_rig.h"
#include "tests/support/pdf.h"

namespace krv {
namespace {

using enum Property;
using samples::Display;
using samples::List;
using testing::ElementsAre;
using testing::HasSubstr;

// Ties the colour number that a display is given to the colour that must then be found in the
// picture.
struct FixedColour {
  int index;
  gui::Color colour;
};
constexpr FixedColour kYellow{14, {255, 255, 0}};
constexpr FixedColour kGreen{10, {0, 255, 0}};

constexpr char kResultsTitle[] = "Results for ADA LOVELACE";

// One question means a score of 0 or 100, on either side of the pass score of 60. With the review
// switched off, leaving the question leads straight to the end screens.
struct EndScreensTest : testing::Test {
  EndScreensTest() { europe.Set(Title, "Capitals of Europe").Choices("Q", 1); }

  // Answers the one question; "a" is right.
  void TakeTest(std::string_view answer = "a") {
    krv.Start(file);
    // Enter leaves the introduction, and Alt+N below is the item's Next, which here ends the test.
    // On return the first end screen is up, or the driver has ended if there is none.
    krv.Press(gui::Key::Enter);
    krv.Type(answer);
    krv.PressAlt('N');
  }

  void AddDisplay(std::string_view name, FixedColour background) {
    file.Object(td::kDisplay, name) = Display()
                                          .Set(BackgroundColor, background.index)
                                          .MarkedUp(std::string(name) + " for <firstnam%s>")
                                          .Centred()
                                          .Graph(SectionScoreGraph, samples::Pixels(400));
  }

  // Labels come in the order of the child windows and keep the & of their access key. Hidden
  // buttons are left out, so a list also proves which ones are not offered.
  std::vector<std::string> Buttons() const {
    std::vector<std::string> labels;
    for (const gui::Window control : krv.Front().Children()) {
      if (control.IsVisible() && control.ClassName() == sys::kButtonClass) {
        labels.push_back(control.Text());
      }
    }
    return labels;
  }

  // Works only while the text and the graph of a display leave this spot free.
  gui::Color Backdrop() { return krv.Picture().Pixel({320, 400}); }

  samples::TestFile file;
  samples::TestBuilder& main = file.Test("Main", "Capitals").PassScore(60).Set(AllowReview, 0);
  samples::ListBuilder& europe = main.Section("Europe");
  test::DriverRig krv;
};

TEST(ResultsText, FollowsTheGradeThePassRuleAndWhetherTheScoreIsShown) {
  using enum ResultGrade;
  // A shorthand of this test: kCriteria has no pass rule of its own but stands for a score rule
  // together with a pass expression.
  enum Rule { kScore, kSections, kCriteria };
  const struct {
    ResultGrade grade;
    Rule rule;
    bool showScore;
    std::string_view part;
  } kCases[] = {
      {Pass, kScore, true, "You passed the test with a score of 70."},
      {Pass, kSections, true, "all the sections on this test.  Your test-wide score is 70."},
      {Pass, kCriteria, true, "You met all the passing criteria"},
      {Pass, kSections, false, "You passed all the sections on this test."},
      {Pass, kCriteria, false, "You passed the test."},
      {Fail, kScore, true, "A minimum score of 80 is required. Your score is 70."},
      {Fail, kSections, true, "one or more sections. Your test-wide score is 70."},
      {Fail, kCriteria, true, "You failed to meet all the passing criteria"},
      {Fail, kSections, false, "because you failed one or more sections."},
      {Fail, kCriteria, false, "You failed this test."},
      {Incomplete, kScore, false, "You did not complete the test within the time limit"},
      {Taken, kScore, true, "Your score is 70. Thank you for participating."},
      {Taken, kScore, false, "Thank you for participating."},
  };
  for (const auto& [grade, rule, showScore, part] : kCases) {
    krv::Run run;
    // The grade is taken as given and not worked out again: the first case passes with 70 although
    // the minimum is 80.
    run.test.results = {.grade = grade, .score = 70};
    run.test.settings.showScore = showScore;
    run.test.settings.passRule = {
        rule == kSections ? PassRuleKind::EverySection : PassRuleKind::Score, 80};
    // The section cases get the expression too, so their texts also show that the rule on sections
    // goes before the expression.
    run.test.settings.passExpression = rule == kScore ? "" : "1";
    const ResultsText text = samples::Require(BuildResultsText(run));
    EXPECT_THAT(text.verdict, HasSubstr(part));
    // The minimum is 80, so a 70 in the verdict can only be the score, and it must be there
    // exactly when scores are shown.
    EXPECT_EQ(text.verdict.find("70") != std::string::npos, showScore) << part;
    EXPECT_EQ(text.congratulations, grade == Pass ? "CONGRATULATIONS!" : "") << part;
  }
}

TEST_F(EndScreensTest, TheResultsStayUntilExit) {
  TakeTest();
  EXPECT_EQ(krv.Title(), kResultsTitle);
  EXPECT_EQ(krv.Text(results_dialog::kTitle), "Capitals");
  EXPECT_THAT(Buttons(), ElementsAre("E&xit", "&Section Scores", "&Help"));
  // Escape does not close the results, or Alt+S would find no window to act on; in the section
  // scores it leads back.
  krv.Press(gui::Key::Escape);
  krv.PressAlt('S');
  EXPECT_EQ(krv.Title(), "Section Scores for ADA LOVELACE");
  EXPECT_FALSE(krv.Item(section_scores_dialog::kScrollBar).IsVisible());
  krv.Press(gui::Key::Escape);
  EXPECT_EQ(krv.Title(), kResultsTitle);
  krv.Click("Exit");
  EXPECT_EQ(krv.exitStatus(), 0);
}

TEST_F(EndScreensTest, ATestMayEndWithoutAnyScreen) {
  main.Set(ShowResults, 0);
  TakeTest();
  EXPECT_EQ(krv.exitStatus(), 0);
}

TEST_F(EndScreensTest, TheGradesDisplayLeadsToTheSummaryAndBack) {
  // No display named Unused exists. A failed test must not look for it, whereas a missing display
  // that is needed stops the driver, as a later case shows.
  main.Set(PassDisplay, "Unused").Set(FailDisplay, "Sorry").Set(SummaryDisplay, "Thanks");
  AddDisplay("Sorry", kYellow);
  AddDisplay("Thanks", kGreen);
  TakeTest("b");
  EXPECT_EQ(Backdrop(), kYellow.colour);
  krv.Click("Next");
  EXPECT_EQ(Backdrop(), kGreen.colour);
  EXPECT_THAT(Buttons(), ElementsAre("E&xit", "&Previous", "&Help"));
  krv.PressAlt('P');
  EXPECT_EQ(krv.Title(), kResultsTitle);
  krv.Press(gui::Key::Enter);
  krv.Press(gui::Key::Enter);
  EXPECT_EQ(krv.exitStatus(), 0);
}

TEST_F(EndScreensTest, SummaryPagesTakeThePlaceOfTheResultsAndCanBeCommentedOn) {
  main.Set(SummaryPages, List{"One", "Two"}).Set(AllowComments, 1);
  AddDisplay("One", kYellow);
  AddDisplay("Two", kGreen);
  TakeTest();
  EXPECT_THAT(Buttons(), ElementsAre("&Next", "&Section Scores", "&Comment", "&Help"));
  krv.PressAlt('N');
  // Exit takes the place of Next on the last page only, and Previous appears once there is a page
  // to go back to.
  EXPECT_THAT(Buttons(), ElementsAre("E&xit", "&Section Scores", "&Previous", "&Comment", "&Help"));
  EXPECT_EQ(Backdrop(), kGreen.colour);
  krv.Click("Comment");
  krv.Type("Too short");
  krv.Click("OK");
  // The comment is kept under the name of its page, so one made on the first page would not be
  // found here.
  EXPECT_EQ(samples::Require(ReadCommentText(krv.run(), CommentContext::Summary, "Two")),
            "Too short");
  krv.Click("Previous");
  EXPECT_EQ(Backdrop(), kYellow.colour);
  krv.Press(gui::Key::Enter);
  krv.Press(gui::Key::Enter);
  EXPECT_EQ(krv.exitStatus(), 0);
}

TEST_F(EndScreensTest, AMissingDisplayEndsTheDriver) {
  main.Set(PassDisplay, "Gone");
  TakeTest();
  EXPECT_TRUE(krv.Shows("The script 'Gone' can't be found"));
}

TEST_F(EndScreensTest, ReprintingHoldsTheButtonsAndGivesTheFocusBack) {
  main.Set(PrintScript, "Report");
  file.Object(td::kScript, "Report").Bytes("Score <score%s>\n");
  TakeTest();
  const gui::Window exit = krv.Item(end_screen::kExit);
  const gui::Window reprint = krv.Item(end_screen::kReprint);
  reprint.SetFocus();
  // Posted rather than clicked, so that the call queued next runs while the reprint is still busy;
  // Settle then works through both.
  krv.Front().Post(gui::WM_COMMAND, gui::Command{end_screen::kReprint});
  // Starts as true, so the test also fails if the queued call never runs. The call refers to this
  // local, so it has to run before the function ends.
  bool couldExit = true;
  gui::PostCall([&] { couldExit = exit.IsEnabled(); });
  krv.Settle();
  EXPECT_FALSE(couldExit);
  EXPECT_TRUE(exit.IsEnabled());
  // The buttons were disabled during the print, and a disabled button cannot keep the focus, so it
  // has to be given back.
  EXPECT_EQ(gui::FocusWindow(), reprint);
  // The 2 in the name is there because the end of the test has already printed a first report.
  EXPECT_THAT(test::PdfPages("Report-ADA-LOVELACE-2.pdf"), ElementsAre("Score 100\n"));
}

TEST_F(EndScreensTest, MoreSectionsThanFitScrollByWholeRows) {
  constexpr int kRows = 30;
  main.Set(Property::SectionScoresTable, "Profile");
  samples::Stream& table =
      file.Object(td::kSectionScores, "Profile").Word(kRows).Word(0).Word(kRows);
  for (int row = 1; row <= kRows; ++row) table.Text("Skill " + std::to_string(row));
  table.Word(1).Float(3).Float(-3);
  for (int row = 1; row <= kRows; ++row) table.Word(row);
  TakeTest();
  krv.Click("Section Scores");
  const gui::Window bar = krv.Item(section_scores_dialog::kScrollBar);
  const auto topRow = [&] { return bar.ScrollPosition(gui::Axis::Vertical); };
  const int last = bar.ScrollRange(gui::Axis::Vertical).second;
  // The last position and the rows in view add up to 31. If the range ends at 20, for example, 11
  // rows fit.
  const int rowsThatFit = kRows + 1 - last;
  // Up stops at position 0, so the Down after it gives 1.
  krv.Press(gui::Key::Up);
  krv.Press(gui::Key::Down);
  EXPECT_EQ(topRow(), 1);
  krv.Press(gui::Key::PageDown);
  EXPECT_EQ(topRow(), 1 + rowsThatFit);
  // A full page would go too far and is cut off at the end. This needs at least ten rows in view:
  // from 1, two pages of ten reach 21, which is also 31 - 10.
  krv.Press(gui::Key::PageDown);
  EXPECT_EQ(topRow(), last);
  // Eight pixels in from the corner is the arrow at the top of the bar, which moves by a single
  // row.
  krv.ClickAt(bar.ScreenBounds().topLeft() + gui::Point{8, 8});
  EXPECT_EQ(topRow(), last - 1);
  krv.Press(gui::Key::Enter);
  EXPECT_EQ(krv.Title(), kResultsTitle);
}

TEST_F(EndScreensTest, TheSectionScoresGrowToHoldTheTestsOwnDisplay) {
  main.Set(SectionScoresDisplay, "Scores");
  // The graph starts at 20 and is 580 wide, so the window must reach 600. It also starts 300 down,
  // which pushes OK below it. The sound button comes later in the display but takes the focus
  // ahead of OK.
  file.Object(td::kDisplay, "Scores") = Display()
                                            .AtPixel(20, 300)
                                            .Graph(SectionScoreGraph, samples::Pixels(580))
                                            .AtPixel(20, 20)
                                            .SoundButton("Listen", "none.wav");
  TakeTest("b");
  krv.Click("Section Scores");
  EXPECT_GE(krv.Front().ClientRect().right, 600);
  EXPECT_GT(krv.Item(section_scores_dialog::kOk).Bounds().top, 350);
  EXPECT_EQ(gui::FocusWindow().Text(), "Listen");
}

}  // namespace
}  // namespace krv
