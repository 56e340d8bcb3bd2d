// A candidate reads, answers and leaves items.
#include <gmock/gmock.h>

#include "driver/time/krvtimer.h"
#include "engine/model/item_lookup.h"
#include "platform/gui/controls.h"
#include "render/windows/window_messages.h"
#include "samples/builder/display/answer_areas.h"
#include "samples/builder/display/display.h"
#include "tests/support/driver/driver_rig.h"

namespace krv {
namespace {

using namespace item_dialog;
using namespace std::chrono_literals;
using gui::Key;
using gui::Modifier;
using samples::TextDisplay;

// Of the visible windows.
std::vector<std::string> WindowTitles() {
  std::vector<std::string> titles;
  for (const gui::Window window : gui::TopLevelWindows()) {
    if (window.IsVisible()) titles.push_back(window.Text());
  }
  return titles;
}

// The helper functions further down take this fixture by reference and use its members directly,
// so they have to stay public.
struct ItemDialog : testing::Test {
  explicit ItemDialog(gui::Size size = test::Screen::kDefaultSize) : screen(size) {}

  // Tests add their sections, properties and objects before this call, which hands the file to the
  // driver and goes past the introduction to the first item.
  void Begin() {
    screen.Start(file);
    screen.Click("Start");
  }
  void ExpectAlert(std::string_view text, std::string_view button = "OK") {
    // A failed ASSERT returns from this helper alone, not from the test that called it. The texts
    // on screen go into the message to show what was there instead.
    ASSERT_TRUE(screen.Shows(text)) << text << " in " << testing::PrintToString(screen.Texts());
    screen.Click(button);
  }
  void Post(int command) {
    // Goes straight to the item dialog, so it reaches commands whose button is hidden or that lie
    // under another window, where a click could not. Settle lets the posted message be handled
    // before the caller checks anything.
    screen.driver().itemDialog.Post(gui::WM_COMMAND, gui::Command{.id = command});
    screen.Settle();
  }
  samples::ItemBuilder& AddSeveral(std::string_view name) {
    // The key has two of the four letters, so the item takes several answers. With no minimum or
    // maximum set, its instruction is "Select all correct answers."
    return section.Choice(name, "Which?", {"One", "Two", "Three", "Four"}, "AC");
  }
  samples::ItemBuilder& AddGroups(std::string_view name) {
    // Two groups of two choices make up the ChoiceCount of 4. The response keeps the groups apart
    // with a semicolon: B in the second group alone is stored as ";B".
    return section.Item(name, ItemType::SingleChoice)
        .Set(Property::ChoiceCount, 4)
        .Keys({"A", "B"})
        .Set(Property::AnswerFlags, AnswerFlag::AnswerGroups)
        .Set(Property::AnswerGroupCount, 2)
        .Set(Property::AnswerGroup, 2, 1)
        .Set(Property::AnswerGroup, 2, 1)
        .Display(TextDisplay("^^^^A. Yes ^^^^B. No\n\n^^^^A. Yes ^^^^B. No\n"));
  }
  // The name must belong to an item of the running test, since the result of the lookup is
  // dereferenced unchecked. The lookup is repeated on each call, so it also finds the entry after
  // a Restart.
  const ItemEntry& Entry(std::string_view name) { return *FindItemByName(screen.run().test, name); }
  const ItemResponseState& state() { return screen.driver().response; }

  // Members are built in this order: main refers to file and section to main, so neither may move
  // up. The rig comes last and is therefore destroyed first, while the file still exists.
  samples::TestFile file;
  samples::TestBuilder& main = file.Test();
  samples::ListBuilder& section = main.Section("All");
  test::DriverRig screen;
};

TEST_F(ItemDialog, AnswersComeBackWhenGoingBackAndAfterARestart) {
  AddSeveral("Several");
  section.Typed("City", "Which city?", {"rome"}).Set(Property::AnswerWidth, 3 * 256 + 30);
  AddGroups("Groups");
  section.Choices("Q", 1);
  Begin();
  EXPECT_FALSE(screen.Item(kPrevious).IsVisible());
  // The letters are typed as C, A but are stored in the order of the choices, as "AC".
  screen.Type("ca");
  screen.PressAlt('M');
  // The line break leaves the first item, and "Ro" then goes into the box of the second.
  screen.Type("\nRo");
  // Plain Enter would leave the item, so Control+Enter is what puts a line break into the answer.
  screen.Press(Key::Enter, Modifier::Control);
  screen.Type("me\n");
  screen.Press(Key::Tab, Modifier::Shift);  // into the last group
  screen.Type("b\n");

  screen.Restart();
  screen.Click("Start");
  ASSERT_EQ(screen.Title(), "Item 4 of 4");
  // Three steps back, from item 4 to item 1, where the mark set before the restart must still
  // show.
  for (int item = 4; item > 1; --item) screen.PressAlt('P');
  EXPECT_TRUE(gui::Toggle(screen.Item(kMark)).IsChecked());
  screen.PressAlt('N');
  // The edit control holds the line break as \r\n, while the stored response has a plain \n. Both
  // forms are checked because the text is converted on its way in and out.
  EXPECT_EQ(state().boxes.at(0).edit.Text(), "Ro\r\nme");
  EXPECT_EQ(Entry("Several").response, "AC");
  EXPECT_EQ(Entry("Several").score, 1);
  EXPECT_EQ(Entry("City").response, "Ro\nme");
  EXPECT_EQ(Entry("Groups").response, ";B");
  // The first group was left empty, so one answer out of two does not make the item complete.
  EXPECT_FALSE(Entry("Groups").flags.Has(ItemFlag::Complete));
}

TEST_F(ItemDialog, CaptionAndInstructionSuitTheItem) {
  section.Choices("Q", 1);
  AddSeveral("All");
  // The limits choose the wording: a maximum alone gives "up to 2", equal limits give "2", and
  // different ones give "2 to 3".
  AddSeveral("UpTo").Set(Property::MaxAnswers, 2);
  AddSeveral("Exactly").Set(Property::MinAnswers, 2).Set(Property::MaxAnswers, 2);
  AddSeveral("Between").Set(Property::MinAnswers, 2).Set(Property::MaxAnswers, 3);
  // A title of 90 characters is cut to 74 and three dots. The information item has no number
  // either: the caption goes from 5 to 6 across it, and eleven entries count as 10.
  section.Information("Note", "Read on.").Set(Property::Title, std::string(90, 'x'));
  section.Item("Either", ItemType::TrueFalse)
      .Set(Property::ChoiceCount, 2)
      .Keys({"T"})
      .Display(TextDisplay("^^^^True\n^^^^False\n"));
  AddGroups("Groups");
  AddGroups("Distinct").Set(Property::AnswerOptions, AnswerOption::DropRepeats);
  section.Typed("City", "Which city?", {"rome"});
  // The percent sign and the ampersand must come out as written, neither taken as a format nor as
  // the mark of a shortcut letter.
  AddSeveral("Fixed").Set(Property::Instruction, "Pick 100% & go.");
  const std::pair<std::string, std::string> pages[] = {
      {"Item 1 of 10", "Select the best answer."},
      {"Item 2 of 10", "Select all correct answers."},
      {"Item 3 of 10", "Select up to 2 answers."},
      {"Item 4 of 10", "Select 2 answers."},
      {"Item 5 of 10", "Select 2 to 3 answers."},
      {std::string(74, 'x') + "...", ""},
      {"Item 6 of 10", "Select the best answer (T or F)."},
      {"Item 7 of 10", "Select the best answer from each set of choices."},
      {"Item 8 of 10", "Select one of each distinct answer choice."},
      {"Item 9 of 10", "Type your answer in the box."},
      {"Item 10 of 10", "Pick 100% & go."},
  };
  Begin();
  for (const auto& [caption, instruction] : pages) {
    // The pages are listed in the order of the items. A wrong caption stops the test here, since
    // the pages after it would be out of step as well.
    ASSERT_EQ(screen.Title(), caption);
    EXPECT_EQ(screen.Text(kInstruction), instruction);
    screen.Click(kNext);
  }
}

TEST_F(ItemDialog, ARequiredItemHoldsTheCandidateAndThenLocks) {
  main.Set(Property::AllowSkipping, 0).Set(Property::AllowChanges, 0);
  AddSeveral("Several").Set(Property::MinAnswers, 2);
  section.Choices("Q", 1);
  Begin();
  // Enter without an answer meets the first alert. One answer of the two required then meets the
  // second, and the second letter lets the candidate through.
  screen.Type("\n");
  ExpectAlert("You must answer this item");
  screen.Type("a\n");
  ExpectAlert("You must select at least 2 answers");
  screen.Type("b\na");
  screen.Click("Previous");
  // With changes turned off, going back shows the item for reading, and its two answers are still
  // selected.
  EXPECT_EQ(screen.Text(kInstruction),
            "Item Review -- You cannot change your answer to this item.");
  EXPECT_EQ(state().selectedCount(), 2);
}

TEST_F(ItemDialog, SkippingForGoodIsConfirmed) {
  // Without a review the candidate cannot come back to a skipped item, so leaving it unanswered
  // asks first. Cancel stays on the item and OK goes on.
  main.Set(Property::AllowReview, 0);
  section.Choices("Q", 3);
  Begin();
  screen.Type("\n");
  ExpectAlert("You have not fully answered this item", "Cancel");
  EXPECT_EQ(screen.Title(), "Item 1 of 3");
  screen.Type("\n");
  ExpectAlert("You have not fully answered this item");
  EXPECT_EQ(screen.Title(), "Item 2 of 3");
  EXPECT_FALSE(screen.Item(kPrevious).IsVisible());
}

TEST_F(ItemDialog, AnExitCommandKeepsTheCandidateWhileTheTimeRunsOn) {
  file.Object(td::kCommand, "Hold").Set(Property::CMD_ITEM_STOP);
  AddSeveral("Held").Set(Property::ExitCommand, "Hold");
  section.Choices("Q", 1);
  Begin();
  for (int attempt = 0; attempt < 2; ++attempt) {
    screen.Pass(5s);
    // The exit command refuses both attempts. The time of each adds up, 5 + 5 = 10 seconds, so a
    // refused Next must not reset or drop what the item has used.
    screen.Click(kNext);
  }
  EXPECT_EQ(screen.Title(), "Item 1 of 2");
  EXPECT_EQ(Entry("Held").timeUsed, 10);
}

TEST_F(ItemDialog, MoreScrollsALongItemBeforeNextLeavesIt) {
  // Thirty line breaks make the item taller than its window, which turns the caption of Next into
  // More.
  section.Information("Long", std::string(30, '\n') + "The end.");
  section.Choices("Q", 1);
  Begin();
  EXPECT_EQ(screen.Text(kNext), "M&ore");
  screen.PressAlt('O');
  screen.Press(Key::End);
  // Reaching the end changes the button back to Next but does not leave the item. The click after
  // this does.
  EXPECT_EQ(screen.run().currentItem, 0);
  screen.Click("Next");
  EXPECT_EQ(screen.Title(), "Item 1 of 1");
}

TEST_F(ItemDialog, CommandsFromOutsideNeverSkipAnItemOrLeaveTheTest) {
  AddSeveral("First").Feedback(Property::AnyFeedback, TextDisplay("Noted."));
  section.Choices("Q", 2);
  Begin();
  // The first item has no Previous to go to, so the posted command must have no effect, and
  // neither must Escape.
  Post(kPrevious);
  screen.Press(Key::Escape);
  ASSERT_EQ(screen.Title(), "Item 1 of 3");
  screen.Type("a\n");
  ASSERT_EQ(screen.Title(), "Feedback");
  // This Next reaches the item dialog while the feedback lies over it. If it counted as well as
  // the one that brought the feedback up, OK would lead to item 3.
  Post(kNext);
  screen.Click("OK");
  ASSERT_EQ(screen.Title(), "Item 2 of 3");

  EXPECT_FALSE(screen.Item(kItemReview).IsVisible());
  // The review command works when posted although its button is hidden at this item.
  Post(kItemReview);
  EXPECT_EQ(screen.Title(), "Item Review");
}

TEST_F(ItemDialog, ASoundThatCannotBePlayedIsNamedAndRecorded) {
  section.Item("Hear", ItemType::Information)
      .Display(samples::Display().SoundButton("Listen", "missing.wav"));
  Begin();
  screen.Click("Listen");
  ASSERT_TRUE(screen.Shows("The sound file 'missing.wav' cannot be played (error code 0)."));
  ASSERT_FALSE(ErrorRecords().empty());
  EXPECT_EQ(ErrorRecords().back().code, 10067);
  screen.Click("OK");
  // OK ends the driver with status 1, whereas leaving by Escape at the introduction gives 0.
  EXPECT_EQ(screen.exitStatus(), 1);
}

// The first box, or the one that has the focus, takes them before the item's own window.
TEST_F(ItemDialog, ThePagingKeysScrollTheItemsScrollBoxes) {
  // Both boxes get 41 lines of text, far more than they can show, so each has somewhere to scroll
  // to.
  for (const char* name : {"Passage", "Notes"}) {
    file.Object(td::kDisplay, name) = TextDisplay(std::string(40, '\n') + "The end.");
  }
  section.Item("Read", ItemType::Information)
      .Display(samples::Display().ScrollBox("Passage", {30, 4}).ScrollBox("Notes", {30, 4}));
  section.Choices("Q", 1);
  Begin();
  const DisplayRecord& display = *state().display;
  const gui::Window first = display.firstScrollBox;
  // The elements are kept in the order in which the display added them, so the one after the first
  // is the box for Notes.
  const gui::Window second = std::next(display.elements.begin())->window;
  const auto top = [](gui::Window box) { return ScrollOriginOf(box).y; };

  screen.Press(Key::PageDown);
  EXPECT_GT(top(first), 0);
  screen.Press(Key::Home);
  EXPECT_EQ(top(first), 0);
  screen.Press(Key::End);
  // The origin plus the visible height is the lower edge of what is in view. With cells 16 high it
  // has to reach 640, past the forty empty lines.
  EXPECT_GE(top(first) + first.ClientRect().height(), 40 * display.cell.height);

  // The click moves the focus, so the arrow keys now go to the second box instead of the first.
  screen.Click(second);
  screen.Press(Key::Down);
  EXPECT_GT(top(second), 0);
  screen.Press(Key::Up);
  EXPECT_EQ(top(second), 0);
  // The keys went to the boxes, and the item's own window has not moved.
  EXPECT_EQ(ScrollOriginOf(state().displayWindow), gui::Point());
}

// A box that has nothing to scroll must not take the keys from the item, which has.
TEST_F(ItemDialog, ThePagingKeysScrollTheItemPastABoxThatFits) {
  file.Object(td::kDisplay, "Note") = TextDisplay("Short.");
  section.Item("Read", ItemType::Information)
      .Display(samples::Display().ScrollBox("Note", {30, 4}).MarkedUp(std::string(60, '\n') + "."));
  section.Choices("Q", 1);
  Begin();
  // The More caption confirms that the item itself is too long for its window. Without that, the
  // key would have nothing to scroll.
  ASSERT_EQ(screen.Text(kNext), "M&ore");
  screen.Press(Key::PageDown);
  EXPECT_GT(state().scrollOrigin.y, 0);
}

TEST_F(ItemDialog, TabVisitsTheButtonsInsideTheItemAndThenItsChoices) {
  section.Item("Q", ItemType::SingleChoice)
      .Set(Property::ChoiceCount, 2)
      .Keys({"A"})
      .Display(samples::Display().ExhibitButton("Map", "Map").MarkedUp("^^^^A. Up\n^^^^B. Down\n"));
  Begin();
  // The choices are not windows of their own. While the display window has the focus, focusIndex
  // tells which choice is current, so that number stands in the expected lists; other windows are
  // named by their text.
  const auto focus = [&] {
    const gui::Window window = gui::FocusWindow();
    return window == state().displayWindow ? std::to_string(state().focusIndex) : window.Text();
  };
  for (const char* expected : {"&Help", "&Mark", "&T", "Map", "0", "1", "&Next"}) {
    screen.Press(Key::Tab);
    EXPECT_EQ(focus(), expected);
  }
  // Going back from Next enters the item at its last choice, then reaches the first, and only then
  // the button inside the item.
  for (const char* expected : {"1", "0", "Map", "&T"}) {
    screen.Press(Key::Tab, Modifier::Shift);
    EXPECT_EQ(focus(), expected);
  }
}

TEST_F(ItemDialog, AltPressesTheButtonsInsideTheItemWhereTheDialogLeavesTheLetterFree) {
  file.Object(td::kExhibit, "Map")
      .Set(Property::Title, "The map")
      .Set(Property::BeginDisplay)
      .Append(TextDisplay("North is up."));
  section.Choice("Q", "Where?", {"Up", "Down"}, "A")
      .Display(samples::Display()
                   .ExhibitButton("S&ketch", "Map")
                   .ExhibitButton("&Next door", "Map")
                   .MarkedUp("^^^^A. Up\n^^^^B. Down\n"));
  section.Choice("R", "Why?", {"Because"}, "A");
  Begin();
  screen.PressAlt('K');
  EXPECT_EQ(screen.Title(), "The map");
  screen.Press(Key::Escape);
  screen.PressAlt('N');
  EXPECT_EQ(screen.run().CurrentItemName(), "R");
}

TEST_F(ItemDialog, MarksBecomeTheLettersOfTheirAreas) {
  file.Object(td::kHotArea, "Map") = samples::HotAreas({300, 150}, samples::Display())
                                         .Rectangle('A', {0, 0, 100, 100})
                                         .Rectangle('B', {100, 0, 200, 100});
  section.Item("Spots", ItemType::MultipleHotArea)
      .Set(Property::MinAnswers, 2)
      .Keys({"AB"})
      .Display(samples::Display().HotAreaSet("Map"));
  section.Choices("Q", 1);
  Begin();
  EXPECT_TRUE(screen.Shows("Click at least 2 points"));
  for (const int x : {150, 50}) screen.Click(state().display->hotAreaElement->window, {x, 50});
  screen.Click(kNext);
  // Marks keep the order of the clicks, unlike the letters of a choice item, which are sorted. The
  // key is written AB, and two marks make the item complete either way.
  EXPECT_EQ(Entry("Spots").response, "BA");
  EXPECT_TRUE(Entry("Spots").flags.Has(ItemFlag::Complete));
}

TEST_F(ItemDialog, ATimeOutKeepsAnIncompleteAnswerToARequiredItem) {
  main.Set(Property::AllowSkipping, 0).Set(Property::TimeLimit, 1);
  // With this alert the candidate may work past the limit, so the test passes 62 seconds before it
  // looks for the message.
  main.Set(Property::TimedAlert, -1, 1, "Stop now.");
  AddSeveral("Several").Set(Property::MinAnswers, 2);
  Begin();
  screen.Type("c");
  screen.Pass(62s);
  ExpectAlert("Stop now.");
  ExpectAlert("You must select at least 2 answers");
  ASSERT_TRUE(screen.Shows("no time remaining"));

  // The restart comes while the last notice is still up. The single answer, too few for the item,
  // must be kept without waiting for the notice to be closed.
  screen.Restart();
  EXPECT_EQ(Entry("Several").response, "C");
}

// Without an overtime alert the item ends at 0:00 with the answer that stood then; a letter typed
// at the notice is lost.
void ExpectTheLimitToEndTheItem(ItemDialog& test, Property limit) {
  // Review is turned off so that the end of the time leads straight to the end of the test.
  test.main.Set(limit, 1).Set(Property::AllowReview, 0);
  test.section.Choices("Q", 2);
  test.Begin();
  test.screen.Type("a");
  // The limit of one minute is approached in two steps: at 59 seconds the item must still be
  // there, and at 60 it ends.
  test.screen.Pass(59s);
  EXPECT_EQ(test.screen.Title(), "Item 1 of 2");
  test.screen.Pass(1s);
  ASSERT_TRUE(test.screen.Shows("There is no time remaining in your session."));
  // The notice has the keyboard now, so this letter must not replace the stored A.
  test.screen.Type("b");
  test.screen.Click("OK");
  EXPECT_EQ(test.Entry("Q1").response, "A");
  EXPECT_EQ(test.Entry("Q1").timeUsed, 60);
  EXPECT_FALSE(test.screen.driver().itemDialog);
}

TEST_F(ItemDialog, TheTestLimitEndsTheItemByItself) {
  ExpectTheLimitToEndTheItem(*this, Property::TimeLimit);
}

TEST_F(ItemDialog, TheSessionLimitEndsTheItemByItself) {
  ExpectTheLimitToEndTheItem(*this, Property::SessionTimeLimit);
}

// The time shown from the clock, and help, end with the item at 0:00; the item takes no longer,
// even where closing what is open over it takes past the second.
void ExpectTheWindowToEndWithTheItem(ItemDialog& test, std::string_view title, auto open) {
  test.main.Set(Property::TimeLimit, 1).Set(Property::AllowReview, 0);
  test.section.Choices("Q", 2);
  test.Begin();
  test.screen.Type("a");
  // When the time is up this callback moves the clock on by a second, as a window that is slow to
  // close would. The clock then stands at 61, but the item must be charged 60.
  const TimeBound slowToClose(test.screen.driver(), [&] { test.screen.clock().Advance(1s); });
  open();
  // Checked before the time passes, since a window that had not opened would make the later check
  // for its absence pass for nothing.
  ASSERT_THAT(WindowTitles(), testing::Contains(title));
  test.screen.Pass(60s);
  ASSERT_TRUE(test.screen.Shows("There is no time remaining in your session."));
  EXPECT_THAT(WindowTitles(), testing::Not(testing::Contains(title)));
  test.screen.Click("OK");
  EXPECT_EQ(test.Entry("Q1").response, "A");
  EXPECT_EQ(test.Entry("Q1").timeUsed, 60);
  EXPECT_THAT(test.screen.Title(), testing::HasSubstr("Results for"));
}

TEST_F(ItemDialog, TheTimeFromTheClockEndsWithTheItem) {
  ExpectTheWindowToEndWithTheItem(*this, "Time Remaining", [&] { screen.Click(kClock); });
}

TEST_F(ItemDialog, HelpEndsWithTheItem) {
  ExpectTheWindowToEndWithTheItem(*this, "Help", [&] { screen.Click("Help"); });
}

// What leaving the item puts up ends at 0:00 as well, and the item takes no longer: feedback that
// the session's time runs out under, and an alert that holds the candidate on the item.
TEST_F(ItemDialog, FeedbackEndsWhenTheSessionDoes) {
  main.Set(Property::SessionTimeLimit, 1).Set(Property::AllowReview, 0);
  section.Choice("Poll", "?", {"Yes", "No"}, "A")
      .Feedback(Property::AnyFeedback, TextDisplay("Noted."));
  section.Choices("Q", 1);
  Begin();
  screen.Type("a");
  screen.Pass(50s);
  // The item takes 50 seconds and the feedback the last 10, which makes the session's minute.
  screen.Click(kNext);
  ASSERT_EQ(screen.Title(), "Feedback");
  screen.Pass(10s);
  ExpectAlert("There is no time remaining in your session.");
  EXPECT_THAT(WindowTitles(), testing::Not(testing::Contains("Feedback")));
  EXPECT_EQ(Entry("Poll").response, "A");
  EXPECT_THAT(screen.Title(), testing::HasSubstr("Results for"));
}

TEST_F(ItemDialog, AnAlertThatHoldsTheCandidateEndsAtZero) {
  main.Set(Property::TimeLimit, 1).Set(Property::AllowSkipping, 0).Set(Property::AllowReview, 0);
  section.Choices("Q", 2);
  Begin();
  screen.Pass(50s);
  screen.Click(kNext);
  ASSERT_TRUE(screen.Shows("You must answer this item"));
  // The clock goes on to 80 seconds, 20 past the limit, but both the item and the test are charged
  // 60.
  screen.Pass(30s);
  // The time-out itself says it again, as for any required item that it ends unanswered.
  ExpectAlert("You must answer this item");
  ExpectAlert("There is no time remaining in your session.");
  EXPECT_EQ(Entry("Q1").timeUsed, 60);
  EXPECT_EQ(screen.run().clock.testTimeUsed, 60);
}

// Next in the second before the tick that would find the time up: the notice that leaving gives
// stays until it is read.
TEST_F(ItemDialog, TheNoticeOutlastsTheTickThatFindsTheTimeUp) {
  main.Set(Property::TimeLimit, 1).Set(Property::AllowReview, 0);
  section.Choices("Q", 2);
  Begin();
  screen.Type("a");
  screen.Pass(59s);
  // Posted rather than clicked, so that the command is still waiting when the clock moves on to
  // 60. Settle then delivers it, and Next runs with the time already used up.
  screen.driver().itemDialog.Post(gui::WM_COMMAND, gui::Command{.id = kNext});
  screen.clock().Advance(1s);
  screen.Settle();
  const gui::Window notice = screen.Front();
  ASSERT_TRUE(screen.Shows("There is no time remaining in your session."));
  screen.Pass(3s);
  // Comparing the window itself, not its text, shows that the later ticks neither closed the
  // notice nor put another in its place.
  EXPECT_EQ(screen.Front(), notice);
  ExpectAlert("There is no time remaining in your session.");
  EXPECT_EQ(Entry("Q1").timeUsed, 60);
  EXPECT_THAT(screen.Title(), testing::HasSubstr("Results for"));
}

struct ItemDialogOnALargeScreen : ItemDialog {
  ItemDialogOnALargeScreen() : ItemDialog({1920, 1080}) {}
};

TEST_F(ItemDialogOnALargeScreen, FillsItAndShowsTheAnswerKey) {
  main.Set(Property::AnswerKeyMode, 1).Set(Property::TimeLimit, 30);
  AddSeveral("Several");
  section.Information("Keyed", "Read on.").Keys({"X"});
  section.Information("Plain", "Read on.");
  Begin();
  EXPECT_EQ(screen.Front().Bounds(), (gui::Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(screen.Text(kAnswerKey), "Several: AC");
  const gui::Rect display = screen.Item(kDisplay).Bounds();
  // Of the 1920 pixels across, fewer than 40 may be lost beside the display, and of the 1080 down
  // fewer than 180.
  EXPECT_GT(display.width(), 1880);
  EXPECT_GT(display.height(), 900);
  EXPECT_LE(display.bottom, screen.Item(kAnswerKey).Bounds().top);
  // The key of an item that takes no answer is not shown.
  screen.Click(kNext);
  // This item does have a key, X, but as information it takes no answer, so the place after the
  // name stays empty. An item without a key says "(none)" instead.
  EXPECT_EQ(screen.Text(kAnswerKey), "Keyed: ");
  screen.Click(kNext);
  EXPECT_EQ(screen.Text(kAnswerKey), "Plain: (none)");
}

}  // namespace
}  // namespace krv
