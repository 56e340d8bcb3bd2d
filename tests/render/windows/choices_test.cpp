// Choosing answers by mouse and by keyboard, and scrolling a long item.
#include "tests/render/windows/item_page.h"

namespace krv {
namespace {

using gui::Key;
using samples::Display;
using samples::TextDisplay;
using Texts = std::vector<std::string>;

// Four carets make an answer location, and the letter after them is the key that chooses it.
const std::string kFour = "^^^^A. One\n^^^^B. Two\n^^^^C. Three\n^^^^D. Four\n";
// Locations 0 and 1 are on the first line, 2 and 3 on the second. The letters repeat, so a key
// alone does not say which group is meant.
const std::string kTwoGroups = "^^^^A. Red    ^^^^B. Green\n^^^^A. Red    ^^^^B. Green\n";
const std::string kLocked = "You cannot change your answer to this item.";

struct ChoicesTest : ItemPageTest {
  // '#' for each selected location.
  std::string Selected() const {
    std::string pattern;
    for (const ChoiceBox& box : state.boxes) pattern += box.selected ? '#' : '.';
    return pattern;
  }
  // Box rectangles are relative to the whole text, not to the visible part, so the scroll position
  // is taken off. The point is valid only until the window scrolls or is laid out again.
  gui::Point Box(int index) const {
    return state.boxes[index].rect.topLeft() + gui::Point{6, 6} - state.scrollOrigin;
  }
  void Choose(int index) { screen.Click(window(), Box(index)); }
  // Each group is its number of locations and the index of its first: {2, 2} is locations 2 and 3.
  // The tests call this before Present.
  void Group(std::vector<AnswerGroup> groups = {{2, 0}, {2, 2}}) {
    state.groupedChoices = true;
    item().groups = std::move(groups);
  }
  void Move(gui::Direction direction, bool byGroup = false) {
    MoveChoiceFocus(state, direction, byGroup);
    screen.Settle();
  }
};

TEST_F(ChoicesTest, OneAnswerReplacesTheLastAndASecondClickClearsIt) {
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kFour)));
  Choose(1);
  EXPECT_EQ(Selected(), ".#..");
  screen.Type("D");
  EXPECT_EQ(Selected(), "...#");
  EXPECT_TRUE(LooksFreshlyPainted(window()));
  screen.Type("x ");  // a space needs the focus rectangle, which a click does not show
  EXPECT_EQ(Selected(), "...#");
  // The fourth choice is already selected, so clicking it clears it and leaves no answer.
  Choose(3);
  EXPECT_EQ(Selected(), "....");
}

TEST_F(ChoicesTest, SeveralAnswersStopAtTheMaximum) {
  ASSERT_TRUE(Present(ItemType::MultipleChoice, TextDisplay(kFour), 2));
  // The third click would exceed the maximum of 2: it raises the alert and changes nothing.
  for (const int index : {0, 2, 3}) Choose(index);
  EXPECT_EQ(Selected(), "#.#.");
  ASSERT_EQ(alerts.texts.size(), 1);
  EXPECT_TRUE(alerts.texts[0].starts_with("A maximum of 2 answers is allowed"));
  // "a" clears the first choice, which makes room for "d".
  screen.Type("ad");
  EXPECT_EQ(Selected(), "..##");
}

TEST_F(ChoicesTest, EachGroupHasOneAnswerWhichMayHaveToBeDistinct) {
  Group();
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kTwoGroups), 2));
  // The click on 1 replaces 0 within the first group, while 3 belongs to the second and leaves the
  // first alone.
  for (const int index : {0, 1, 3}) Choose(index);
  EXPECT_EQ(Selected(), ".#.#");
  item().answerOptions.Set(AnswerOption::DropRepeats);
  // Choosing 2 first replaces 3 with the A of the second group. Choosing 0 then replaces 1 and
  // drops that A, since the same answer may not stand in two groups.
  for (const int index : {2, 0}) Choose(index);
  EXPECT_EQ(Selected(), "#...");
}

TEST_F(ChoicesTest, LettersGoToTheFocusedGroupOnceTheFocusIsShown) {
  Group();
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kTwoGroups), 2));
  // Sent straight to the window while no focus is shown: the letter only brings the focus up with
  // an alert, and no choice is made.
  window().Send(gui::WM_CHAR, gui::KeyEvent{.text = "b"});
  EXPECT_EQ(Selected(), "....");
  ASSERT_EQ(alerts.texts.size(), 1);
  EXPECT_TRUE(alerts.texts[0].starts_with("The focus has been moved"));

  screen.Type("b");
  // Goes to the first location of the second group, where the space then selects location 2.
  Move(gui::Direction::Forward, true);
  screen.Type(" ");
  EXPECT_EQ(Selected(), ".##.");
  EXPECT_TRUE(LooksFreshlyPainted(window()));
  // Moving by group lands on the group's first location, 0, although 1 is the one selected.
  Move(gui::Direction::Backward, true);
  EXPECT_EQ(state.focusIndex, 0);
  // A step back from the first location leaves the item for the button before it.
  Move(gui::Direction::Backward);
  EXPECT_EQ(gui::FocusWindow().Text(), "&Mark");
  EXPECT_TRUE(LooksFreshlyPainted(window()));
}

TEST_F(ChoicesTest, GroupsThatDoNotFitTheLocationsAreCutToThem) {
  // Only location 0 is in the first group. The second asks for 300 from location 2 on and gets 2
  // and 3, so 3 replaces 2. The third starts beyond the last location and gets none. Location 1
  // belongs to no group and is selected on its own.
  Group({{1, 0}, {300, 2}, {5, 302}});
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kFour), 3));
  for (const int index : {0, 1, 2, 3}) Choose(index);
  EXPECT_EQ(Selected(), "##.#");
}

TEST_F(ChoicesTest, ABoxCanBeClickedAsFarAsItsNeighbours) {
  ASSERT_TRUE(Present(ItemType::MultipleChoice, TextDisplay(kTwoGroups + "\nMore text\n"), 4));
  // Box() is 6 pixels inside the box, so 10 to the left is just before it, in the text of choice
  // 0.
  screen.Click(window(), Box(1) - gui::Point{10, 0});
  EXPECT_EQ(Selected(), "#...");
  screen.Click(window(), Box(3) + gui::Point{20, 30});
  EXPECT_EQ(Selected(), "#..#");
  screen.Click(window(), Box(1) + gui::Point{300, 0});  // beyond the text
  EXPECT_EQ(Selected(), "#..#");
}

TEST_F(ChoicesTest, ChoicesOnTightLinesCanAllBeClicked) {
  // The smaller the type, the closer the lines, while Box() still aims 6 pixels below the top of
  // each box. That point must go to its own choice and not to a neighbour.
  for (int points = 6; points <= 10; ++points) {
    samples::Text text;
    for (const char letter : {'A', 'B', 'C'}) text.Size(points).Choice(letter).Add(" x").End();
    ASSERT_TRUE(Present(ItemType::MultipleChoice, Display().Fonts({"Arial"}).Formatted(text), 3));
    for (const int index : {0, 1, 2}) Choose(index);
    EXPECT_EQ(Selected(), "###") << points;
  }
}

TEST_F(ChoicesTest, APressCountsOnlyWhenReleasedOverItsChoice) {
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kFour)));
  // Drag, MouseDown and MouseUp are given screen positions here, unlike Click, which is given the
  // window as well.
  const auto at = [&](int index) { return window().ClientToScreen(Box(index)); };
  // Pressing on one choice and releasing on another selects neither.
  screen.Drag(at(0), at(2));
  EXPECT_EQ(Selected(), "....");

  screen.MouseDown(at(0));
  // Losing the focus between press and release cancels the press, even though the mouse comes up
  // over the same choice. The next full click must work again.
  next().SetFocus();  // as a timed alert does
  screen.MouseUp(at(0));
  EXPECT_EQ(Selected(), "....");
  Choose(2);
  EXPECT_EQ(Selected(), "..#.");
}

TEST_F(ChoicesTest, ALockedAnswerStays) {
  state.answerMayChange = false;
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kFour)));
  // Sets the answer directly, past the lock, so that there is one to keep. The click and the key
  // are then each refused with an alert.
  SetChoiceState(state, 1, true);
  Choose(0);
  screen.Type("c");
  EXPECT_EQ(Selected(), ".#..");
  EXPECT_EQ(alerts.texts, (Texts{kLocked, kLocked}));
}

TEST_F(ChoicesTest, NextSaysMoreUntilTheEndHasBeenSeen) {
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(Lines(30) + kFour)));
  EXPECT_NE(run.clock.intervalStart, 0);
  EXPECT_EQ(next().Text(), "M&ore");
  // Gives the window the keyboard without hitting a choice.
  screen.Click(window(), {200, 5});
  screen.Press(Key::PageDown);
  // A page is the number of whole 19-pixel lines in view less one, so one line stays visible. A
  // height of 200 would give (200 / 19 - 1) * 19 = 171.
  EXPECT_EQ(state.scrollOrigin.y, (window().ClientRect().height() / 19 - 1) * 19);
  EXPECT_FALSE(state.nextIsNext);
  EXPECT_FALSE(item().flags.Has(ItemFlag::Seen));

  screen.Press(Key::End);
  EXPECT_EQ(next().Text(), "&Next");
  Choose(2);
  EXPECT_EQ(Selected(), "..#.");
  // Scrolling back does not undo having seen the end, so the caption stays.
  screen.Press(Key::Home);
  EXPECT_EQ(next().Text(), "&Next");

  // With this setting the caption follows what is in view now, so away from the end it turns back
  // to "M&ore".
  run.test.settings.nextCaption = 1;
  screen.Press(Key::Down);
  EXPECT_EQ(next().Text(), "M&ore");
  window().Send(gui::WM_KEYDOWN, gui::KeyEvent{Key::Enter});
  EXPECT_EQ(commands, std::vector{kNextButtonId});
}

TEST_F(ChoicesTest, TheEndCanBeReachedAtEveryHeight) {
  // Makes nextIsNext depend on the current position. Otherwise the first height that reached the
  // end would decide for all later ones.
  run.test.settings.nextCaption = 1;
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay(kFour + std::string(70, 'w'))));
  // These 56 heights meet every remainder of the 19-pixel line height, so the last line is tried
  // at each possible cut. The width changes along with them.
  for (int height = 70; height <= 125; ++height) {
    Resize({height % 2 ? 400 : 590, height});
    window().Send(gui::WM_VSCROLL, gui::ScrollEvent{gui::ScrollAction::End});
    EXPECT_TRUE(state.nextIsNext) << height;
  }
}

TEST_F(ChoicesTest, TheFocusBringsItsChoiceIntoViewAndResizingKeepsTheAnswer) {
  ASSERT_TRUE(Present(ItemType::SingleChoice, TextDisplay("^^^^A\n" + Lines(30) + "^^^^B\n")));
  window().SetFocus();
  Move(gui::Direction::Forward);
  // Thirty lines separate the two choices, so the focus has to scroll the window. Box() takes the
  // new position into account, and 7 pixels further down still has to be in view.
  EXPECT_TRUE(window().ClientRect().Contains(Box(1) + gui::Point{0, 7}));
  screen.Type(" ");
  EXPECT_TRUE(LooksFreshlyPainted(window()));
  Move(gui::Direction::Backward);
  EXPECT_EQ(state.scrollOrigin.y, 0);

  Resize({300, 200});
  // The boxes are placed anew for the new width, and the selection must come across to them.
  EXPECT_EQ(Selected(), ".#");
}

}  // namespace
}  // namespace krv
