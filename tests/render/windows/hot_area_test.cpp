// Marking points on a hot-area set.
#include "render/windows/hot_area.h"

#include <random>

#include "tests/render/windows/item_page.h"
#include "tests/support/damage.h"

namespace krv {
namespace {

using samples::Display;
using samples::HotAreas;
using samples::Stream;
using Marks = std::vector<HotAreaMark>;

// The shapes overlap on purpose: the box of A and rectangle B share columns 90 to 109 in rows 30
// to 69, so the tests can tell which of two shapes wins. The tests spell out coordinates worked
// out from these corners, so moving a shape means working out their points again.
struct HotAreaTest : ItemPageTest {
  static HotAreas Shapes() {
    return HotAreas({300, 150}, Display().MarkedUp(Lines(5)))
        .Ellipse('A', {10, 10, 110, 70})
        .Rectangle('B', {90, 30, 160, 90})
        .Polygon('C', {{200, 20}, {280, 120}, {180, 120}});
  }
  // Puts the set into the file under the name that the display then refers to. The set has to be
  // in place before Present, which writes the file and compiles from it. Several tests call this
  // repeatedly with different sets.
  bool PresentSet(ItemType type, int most = 1, const Stream& set = Shapes()) {
    file.Object(td::kHotArea, "Map") = set;
    return Present(type, Display().HotAreaSet("Map"), most);
  }
  gui::Window Area() const { return Element(Property::HotAreaSet).window; }
  void Click(int x, int y) { screen.Click(Area(), {x, y}); }
  // Reads the pixel from the window's surface and not from the item's marks, so it tells what is
  // drawn even where the two differ, as with hidden marks.
  bool ShowsMarkAt(gui::Point at) const {
    return Area().GetSurface().Copy(Area().ClientRect()).Pixel(at) == gui::kBlack;
  }
};

TEST_F(HotAreaTest, APointBelongsToTheFirstShapeThatHoldsIt) {
  ASSERT_TRUE(PresentSet(ItemType::SingleHotArea));
  const HotAreaSet& set = *HotAreaSetOf(*state.display);
  // A's ellipse has its centre at (60, 40) and half axes 50 and 30. (12, 12) lies in its box but
  // off the curve, as (48/50)² + (28/30)² is about 1.8. (100, 40) lies in both A and B, and A was
  // added first. The right edge of B is not part of it, so column 159 answers B and 160 does not.
  // At row 30 the triangle C spans only about columns 198 to 208, so (270, 30) misses it though it
  // is within C's box.
  const std::pair<gui::Point, char> cases[] = {
      {{60, 40}, 'A'},  {{12, 12}, 'Z'},  {{100, 40}, 'A'}, {{159, 89}, 'B'},
      {{160, 89}, 'Z'}, {{210, 90}, 'C'}, {{270, 30}, 'Z'},
  };
  for (const auto& [point, label] : cases) {
    const HotArea* area = FindHotAreaAtPoint(set, point);
    EXPECT_EQ(area ? area->label : set.defaultLabel, label) << point.x << ',' << point.y;
  }
}

TEST_F(HotAreaTest, TheOneMarkMovesUnlessClickedWithinTenPixels) {
  ASSERT_TRUE(PresentSet(ItemType::SingleHotArea));
  Click(150, 50);
  // Eleven pixels to the right of the first mark is too far to count as a click on it, so the mark
  // moves here.
  Click(161, 50);
  EXPECT_EQ(item().marks, (Marks{{161, 50}}));
  EXPECT_EQ(item().markCount, 1);
  EXPECT_TRUE(ShowsMarkAt({161, 50}));
  EXPECT_TRUE(LooksFreshlyPainted(Area()));
  // This is 10 pixels left of the mark and 10 below it. The limit holds for each axis by itself,
  // since the straight distance is about 14, and the click therefore removes the mark.
  Click(151, 60);
  EXPECT_EQ(item().marks, Marks());
  EXPECT_EQ(item().markCount, 0);
}

TEST_F(HotAreaTest, SeveralMarksStopAtTheMaximumAndLeaveNoTrace) {
  run.test.settings.answerKeyMode = true;
  ASSERT_TRUE(PresentSet(ItemType::MultipleHotArea, 2));
  Click(100, 30);
  Click(112, 34);
  // The third mark would exceed the maximum of 2, so the click brings the alert and adds nothing.
  // The list compared at the end would show it otherwise.
  Click(200, 100);
  ASSERT_EQ(alerts.texts.size(), 1);
  EXPECT_TRUE(alerts.texts[0].starts_with("A maximum of 2 answers is allowed"));
  // Both marks are 6 columns and 2 rows away, so either would match. The earlier one goes, and the
  // repaint check then shows that erasing it left its close neighbour and the picture whole.
  Click(106, 32);
  EXPECT_EQ(item().marks, (Marks{{112, 34}}));
  EXPECT_TRUE(LooksFreshlyPainted(Area()));
}

TEST_F(HotAreaTest, InTheCommentPeriodMarksAreLockedAndMayBeHidden) {
  // The mark is put straight into the item, because clicks are refused once the answer may not
  // change.
  item().marks = {{150, 50}};
  run.inCommentPeriod = true;
  state.answerMayChange = false;
  for (const bool shown : {true, false}) {
    run.test.settings.showAnswersInCommentPeriod = shown;
    ASSERT_TRUE(PresentSet(ItemType::SingleHotArea));
    EXPECT_EQ(ShowsMarkAt({150, 50}), shown);
  }
  // The last round left the mark hidden. This click falls right on it and would remove it if
  // changes were allowed, so the size of 1 shows that the lock holds. The alert list must hold
  // just this one message, so presenting the page twice raised none.
  Click(150, 50);
  EXPECT_EQ(item().marks.size(), 1);
  EXPECT_EQ(alerts.texts, std::vector<std::string>{"You cannot change your answer to this item."});
}

TEST_F(HotAreaTest, TheAnswerKeyLabelsAPolygonBelowItsTopCorner) {
  const auto picture = [&](bool answerKey) {
    run.test.settings.answerKeyMode = answerKey;
    // An ASSERT macro returns without a value and so cannot stand in a lambda that returns a
    // bitmap.
    EXPECT_TRUE(PresentSet(ItemType::SingleHotArea));
    return Area().GetSurface().Copy(Area().ClientRect());
  };
  const gui::Bitmap plain = picture(false);
  const gui::Bitmap key = picture(true);
  // Column 230 of the triangle C enters it at row 58; its outline passes left of these columns.
  int above = 0;
  int below = 0;
  for (int y = 30; y < 80; ++y) {
    for (int x = 231; x < 235; ++x) {
      // The right side of C runs from (200, 20) to (280, 120), so it crosses column 230 at 20 + 30
      // · 100 / 80 = 57.5. Rows 30 to 56 of the compared columns are therefore outside the
      // triangle, and a label drawn there would count as above.
      if (plain.Pixel({x, y}) != key.Pixel({x, y})) ++(y < 57 ? above : below);
    }
  }
  EXPECT_EQ(above, 0);
  EXPECT_GT(below, 0);
}

// Damage can put a shape's corners anywhere that a word reaches. Such a set is still ready at once,
// in the answer key too, and each pixel answers the first shape that holds it.
TEST_F(HotAreaTest, ShapesThatReachFarOutAnswerEachPixelAsBefore) {
  run.test.settings.answerKeyMode = true;
  HotAreas set({300, 150}, Display().MarkedUp(Lines(5)));
  // The fixed seed gives the same corners on each run, and braced lists are evaluated from left to
  // right, so the order of the draws is fixed too.
  std::mt19937 random(3);
  // Rows run from -200 down to -32767 and columns over the whole signed 16-bit range. No polygon
  // made of such corners reaches the window, yet all twenty come before the shapes that do.
  const auto above = [&] {
    return gui::Point{int(random() % 65536) - 32768, -200 - int(random() % 32568)};
  };
  for (int i = 0; i < 20; ++i) set.Polygon('D', {above(), above(), above(), above()});
  // Across the window's 300 columns this huge ellipse drops by less than one row, so its top is
  // nearly a straight line.
  set.Ellipse('A', {-32768, 120, 32767, 32767});  // its top runs across the window near row 120
  set.Polygon('C', {{-32768, -32768}, {32767, 32767}, {-32768, 32767}});  // holds x < y
  ASSERT_TRUE(PresentSet(ItemType::SingleHotArea, 1, set)) << alerts.fatalText;

  const HotAreaSet& made = *HotAreaSetOf(*state.display);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 300; ++x) {
      const HotArea* area = FindHotAreaAtPoint(made, {x, y});
      const char label = area ? area->label : made.defaultLabel;
      const char outsideTheEllipse = x < y ? 'C' : 'Z';
      // Near the ellipse's top either answer is accepted, to leave room for rounding. Outside this
      // band the answer is exact: (10, 20) gives C, (40, 20) gives Z, and (10, 130) gives A,
      // because the ellipse was added before the polygon that also holds that point.
      if (y >= 117 && y < 124) {
        ASSERT_TRUE(label == 'A' || label == outsideTheEllipse) << x << ',' << y;
      } else {
        ASSERT_EQ(label, y >= 124 ? 'A' : outsideTheEllipse) << x << ',' << y;
      }
    }
  }
  Click(40, 20);
  EXPECT_EQ(item().marks, (Marks{{40, 20}}));
  EXPECT_TRUE(LooksFreshlyPainted(Area()));
}

TEST_F(HotAreaTest, ADamagedSetDoesNotCompile) {
  const Stream start = Stream().Code(Property::BeginDisplay).Code(Property::EndDisplay);
  const Stream damaged[] = {
      Stream(start).Code(Property::ChoiceCount).Word(1),
      Stream(start).Code(Property::HotPolygon).Word('A').Word(0),
      Stream(start).Code(Property::HotPolygon).Word('A').Word(30000).Long(0),
  };
  // Taking the text with std::exchange also empties it, so each round judges its own message and
  // not one left by the round before.
  for (const Stream& set : damaged) {
    EXPECT_FALSE(PresentSet(ItemType::SingleHotArea, 1, set));
    EXPECT_NE(std::exchange(alerts.fatalText, {}).find("hot area"), std::string::npos);
  }
}

TEST_F(HotAreaTest, AnyDamageToASetIsFatalWithAMessageOrShown) {
  const Stream set = Shapes();
  // The undamaged set must be shown first, or a refusal below would say nothing about the damage.
  ASSERT_TRUE(PresentSet(ItemType::MultipleHotArea, 2, set)) << alerts.fatalText;
  int refused = 0;
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end.
  for (const test::DamagedCopy& copy : test::DamagedCopies(set.data(), 150, 61, {"\x05\0di", 4})) {
    alerts.fatalText.clear();
    if (PresentSet(ItemType::MultipleHotArea, 2, Stream().Bytes(copy.bytes))) {
      // Shown, and answering clicks.
      EXPECT_TRUE(Area().IsVisible()) << copy.what;
      EXPECT_EQ(alerts.fatalText, "") << copy.what;
      (void)FindHotAreaAtPoint(*HotAreaSetOf(*state.display), {60, 40});
      continue;
    }
    ++refused;
    EXPECT_NE(alerts.fatalText.find("hot area"), std::string::npos) << copy.what;
  }
  // Without a lower bound the test would also pass if hardly any copy were refused and the message
  // check seldom ran.
  EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace krv
