// The splitters, the slider and the address edit.
#include "simulation/controls/ipedit.h"
#include "simulation/controls/w95slidr.h"
#include "simulation/controls/w95split.h"
#include "tests/simulation/controls/fixture.h"

namespace halvorn {
namespace {

using forms::Align;

struct Splitter : ControlTest {
  void DockAt(Align side) {
    pane.SetWidth(100);
    splitter.OnMoved = [this] { ++moves; };
    // The splitter is docked right after the pane on the same side, which makes the pane the
    // neighbour that it sizes.
    form.Dock({{side, pane}, {side, splitter}, {Align::Client, rest}});
    form.Show();
    user.Settle();
  }
  int DragBy(int dx) {
    const Point start = Middle(splitter.screenBounds());
    user.Drag(start, start + Point{dx, 0});
    return pane.size().width;
  }

  forms::Panel pane, rest;
  TVeskSplitter splitter;
  int moves = 0;
};

TEST_F(Splitter, SizesItsNeighbourWithinTheLimits) {
  DockAt(Align::Left);
  EXPECT_EQ(DragBy(50), 150);
  // 150 - 145 would leave 5, so the pane stops at its least width of 30. In the other direction
  // the splitter's own 3 pixels and 30 for the rest are kept free.
  EXPECT_EQ(DragBy(-145), 30);
  EXPECT_EQ(DragBy(500), form.clientSize().width - 3 - 30);
  EXPECT_EQ(rest.size().width, 30);
  splitter.SetBevelWidth(5);
  EXPECT_EQ(splitter.BevelWidth(), 1);
}

TEST_F(Splitter, ARightPaneKeepsItsRightEdgeAndEscCancels) {
  DockAt(Align::Right);
  EXPECT_EQ(DragBy(-40), 140);
  EXPECT_EQ(pane.bounds().right, form.clientSize().width);

  const Point start = Middle(splitter.screenBounds());
  user.PressMouse(start);
  user.MoveMouse(start + Point{-60, 0});
  // During the drag a mark is drawn at the pointer, so the pixel there differs from the plain
  // background. The screen point is turned into form coordinates first.
  EXPECT_NE(user.Look(form).Pixel(start + Point{-60, 0} - form.ToScreen({})), gui::kLightGray);
  user.Press(Key::Escape);
  user.ReleaseMouse(start + Point{-60, 0});
  EXPECT_EQ(pane.size().width, 140);
  // OnMoved has been called twice after one finished and one cancelled drag, so the count is not
  // that of finished moves alone.
  EXPECT_EQ(moves, 2);
}

TEST_F(Splitter, OnlyAGripAwayFromTheEdgeHasASeparator) {
  forms::Panel bar(forms::Bevel::Etched);
  TCoolSplitter first, second;
  pane.SetWidth(60);
  // The first splitter lies at the bar's left edge and the second follows the pane, so only the
  // second has something to separate.
  form.SetContent(bar.Dock({{Align::Left, first}, {Align::Left, pane}, {Align::Left, second}}));
  form.Show();
  EXPECT_EQ(user.Look(first).Pixel({0, 5}), gui::kLightGray);
  EXPECT_EQ(user.Look(second).Pixel({0, 5}), gui::kGray);
}

struct Slider : ControlTest {
  Slider() {
    form.SetContent(slider);
    form.Show();
  }
  int Drag(int from, int to) {
    // The layout must be done before ToScreen can give the slider's true place.
    user.Settle();
    user.Drag(slider.ToScreen({from, 8}), slider.ToScreen({to, 8}));
    return slider.Progress();
  }

  TW95Slider slider;
};

TEST_F(Slider, TheThumbSnapsToTheTicks) {
  slider.SetMaxValue(2);
  // The thumb rests at 17, so a drag that starts at 100 misses it and changes nothing.
  EXPECT_EQ(Drag(100, 300), 0);
  EXPECT_EQ(Drag(17, 100), 1);
  // 3 is above the maximum and is refused. The progress stays at 1, which is why the thumb is then
  // found around 164, the middle tick.
  slider.SetProgress(3);
  const gui::Bitmap look = user.Look(slider);
  for (const int x : {17, 164, 312}) EXPECT_EQ(look.Pixel({x, 26}), gui::kBlack) << x;
  EXPECT_EQ(look.Pixel({157, 5}), gui::kWhite);
  EXPECT_EQ(Drag(164, 300), 2);
}

TEST_F(Slider, AnEmptyOrHugeRangeDividesNothingByZero) {
  slider.SetMaxValue(0);
  EXPECT_EQ(Drag(17, 200), 0);
  // Close to the largest 32-bit int, 2,147,483,647, so multiplying it by even a small pixel offset
  // no longer fits in one.
  slider.SetMaxValue(2'000'000'000);
  EXPECT_EQ(Drag(17, 305), 2'000'000'000);
}

TEST_F(Slider, ARangeThatStartsAboveZeroRefusesWhatLiesBelowIt) {
  slider.SetMinValue(10);
  slider.SetMaxValue(12);
  EXPECT_EQ(slider.MinValue(), 10);
  EXPECT_EQ(slider.MaxValue(), 12);
  EXPECT_EQ(slider.Progress(), 0);  // a new range does not move the progress into it
  slider.SetProgress(5);
  EXPECT_EQ(slider.Progress(), 0);
  slider.SetProgress(10);
  EXPECT_EQ(Drag(17, 300), 12);
  EXPECT_EQ(Drag(312, 17), 10);
}

using Address = ControlTest;

TEST_F(Address, KeepsItsLayoutWhateverIsTyped) {
  // Four fields of three characters each. A dot moves on only from a field that has digits, and a
  // full field moves on by itself. In the second case the fourth dot has no field to go to, so 4
  // and 5 share the last one; in the third the final 9 finds no room.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1", "1  .   .   .   "},
      {"10.2.33.4.5", "10 .2  .33 .45 "},
      {"1921680010019", "192.168.001.001"},
      {"192.168.1", "192.168.1  .   "},
      {"..x7", "7  .   .   .   "}};
  for (const auto& [typed, text] : cases) {
    TIPEdit edit;
    form.SetContent(edit);
    form.Show();
    user.Click(edit, {5, 10});
    user.Type(typed);
    EXPECT_EQ(edit.text(), text);
  }
}

TEST_F(Address, RefusesBadChangesAndPutsAClickAfterTheDigits) {
  TIPEdit edit;
  form.SetContent(edit);
  form.Show();
  edit.SetText("10 .2  .3  .4  ");
  edit.SetText("letters");
  user.Click(edit, {110, 10});
  // The last field begins at index 12 and holds one digit, so the caret goes to 13 although the
  // click was further right.
  EXPECT_EQ(edit.selection().start, 13);
  user.Press(Key::Home);
  user.Press(Key::Delete);
  EXPECT_EQ(edit.text(), "10 .2  .3  .4  ");
}

}  // namespace
}  // namespace halvorn
