/*
 * Checks windows from outside and inside: exact geometry, pixels on the screen, the order of
 * destruction, activation, mouse capture, scroll bars and menus. Make creates a visible window,
 * top-level unless given the Child style, and On wraps a handler so that it looks at one kind of
 * message and leaves the standard handling in place. A Window here is a handle: it turns false
 * once the window is destroyed, by whatever means, and dropping it does not destroy the window.
 * The expected coordinates follow from the styles, so changing a style in a test changes its
 * numbers.
 */
#include "platform/gui/window.h"

#include <gmock/gmock.h>

#include "platform/gui/loop.h"
#include "platform/gui/menu.h"
#include "tests/support/gui/screen.h"

namespace gui {
namespace {

using testing::ElementsAre;

constexpr Color kRed{255, 0, 0};

class WindowTest : public testing::Test {
 protected:
  static Window Make(Styles styles, Rect bounds, Window parent = {}, WindowProcedure then = {}) {
    return Window::Create({.styles = styles | Style::Visible,
                           .bounds = bounds,
                           .parent = parent,
                           .procedure = std::move(then)});
  }
  template <class Action>
  static WindowProcedure On(MessageId id, Action action) {
    // Both are captured by value since the procedure outlives this call; what the action itself
    // captured by reference must outlive the window's messages.
    return [id, action](Msg& message) {
      if (message.id == id) action(message);
      return Reply::Default;
    };
  }

  test::Screen screen;
};

TEST_F(WindowTest, GeometryIsExactAtOnceEvenBeyondTheScreen) {
  ASSERT_EQ(ScreenSize(), (Size{640, 480}));
  Size reported;
  const Window window = Make({Style::Caption, Style::DialogFrame}, {10, 10, 110, 110}, {},
                             On(WM_SIZE, [&](Msg& m) { reported = m.As<Size>(); }));
  const Window child = Make({Style::Child, Style::Border}, {5, 6, 55, 56}, window);
  // The window is now 646 by 486. A 3-pixel frame on each side and a 19-pixel caption leave 640 by
  // 461, and WM_SIZE has been delivered by the time Move returns.
  window.Move({-3, -3, 643, 483});
  EXPECT_EQ(reported, (Size{640, 461}));
  // Across: -3 + 3 for the frame + 5 for the child's position + 1 for its border = 6. Down, the
  // caption comes in as well: -3 + 3 + 19 + 6 + 1 = 26.
  EXPECT_EQ(child.ClientToScreen({}), (Point{6, 26}));
  const Bitmap picture = screen.Picture();
  // The frame lies wholly off the screen, so the corner pixel is already caption; {5, 25} is the
  // corner of the child's border.
  EXPECT_EQ(picture.Pixel({0, 0}), system_color::kActiveCaption);
  EXPECT_EQ(picture.Pixel({5, 25}), system_color::kWindowFrame);
}

TEST_F(WindowTest, TheUserMovesAndSizesItByItsFrameDownToItsMinimum) {
  const Window window = Make({Style::Caption, Style::Sizable, Style::SystemMenu},
                             {100, 100, 400, 400}, {}, On(WM_GETMINMAXINFO, [](Msg& m) {
                               // The handler changes the message itself, and the standard handling
                               // then goes by the new minimum.
                               m.payload = Size{200, 150};
                             }));
  screen.Drag({200, 110}, {150, 60});
  EXPECT_EQ(window.Bounds(), (Rect{50, 50, 350, 350}));
  // The right edge follows the mouse from 350 to 300. The bottom would go to 62, a height of 12,
  // but the minimum of 150 stops it at 200.
  screen.Drag({348, 348}, {298, 60});
  EXPECT_EQ(window.Bounds(), (Rect{50, 50, 300, 200}));
  screen.ClickAt({286, 62});
  EXPECT_FALSE(window);
}

TEST_F(WindowTest, DrawingStaysAndScrollsAndOnlyWhatIsUncoveredIsPainted) {
  Rect painted;
  const Window window =
      Make({}, {0, 0, 100, 100}, {},
           On(WM_PAINT, [&](Msg& m) { painted = m.As<PaintEvent>().region.bounds(); }));
  const Window child = Make(Style::Child, {50, 50, 60, 60}, window);
  // Gets the first paint over with; left pending, it would wipe out the red and widen the painted
  // region.
  window.Update();
  window.GetSurface().Fill({0, 30, 10, 40}, kRed);
  // The red moves from rows 30-40 to rows 10-20, the child goes along, and only the bottom 20 rows
  // are uncovered and painted.
  window.Scroll({0, -20});
  EXPECT_EQ(screen.Picture(window).Pixel({5, 15}), kRed);
  EXPECT_EQ(painted, (Rect{0, 80, 100, 100}));
  EXPECT_EQ(child.Bounds().top, 30);
  window.Invalidate();
  // The procedure draws nothing, so a full repaint leaves just the background.
  EXPECT_EQ(screen.Picture(window).Pixel({5, 15}), system_color::kWindow);
}

TEST_F(WindowTest, AScrollBarTakesRoomAndReportsWithoutMoving) {
  std::vector<ScrollAction> actions;
  const Window window =
      Make({}, {0, 0, 200, 200}, {},
           On(WM_VSCROLL, [&](Msg& m) { actions.push_back(m.As<ScrollEvent>().action); }));
  Make(Style::Child, {0, 0, 50, 50}, window);
  window.SetScrollRange(Axis::Vertical, 0, 50);
  EXPECT_EQ(window.ClientRect().width(), 200 - metric::kScrollBar);
  // First the arrow at the lower end, then the track below the thumb. The position stays 0 because
  // the bar only reports: moving it is up to the window's procedure.
  screen.ClickAt({192, 192});
  screen.ClickAt({192, 150});
  EXPECT_THAT(actions, ElementsAre(ScrollAction::LineForward, ScrollAction::PageForward));
  EXPECT_EQ(window.ScrollPosition(Axis::Vertical), 0);
  actions.clear();
  // The pointer is over the child, which has no scroll bar, so the parent gets the turn, as three
  // lines for one notch.
  screen.TurnWheel({20, 20}, -1);
  EXPECT_EQ(actions, std::vector(3, ScrollAction::LineBack));
}

TEST_F(WindowTest, AWindowMayDestroyItsWholeFamilyFromInsideAClick) {
  std::string order;
  const auto note = [&](char name) { return On(WM_DESTROY, [&, name](Msg&) { order += name; }); };
  const Window owner = Make({}, {0, 0, 100, 100}, {}, note('o'));
  const Window child = Make(Style::Child, {0, 0, 50, 50}, owner, note('c'));
  const Window popup = Make({}, {200, 0, 300, 100}, child, note('p'));
  EXPECT_EQ(owner.LastActivePopup(), popup);
  // Subclassing puts this in front of the first procedure, which still notes the child's
  // WM_DESTROY. The owner, and with it the clicked child, is destroyed while the click is being
  // handled.
  child.Subclass(On(WM_LBUTTONDOWN, [&](Msg&) { owner.Destroy(); }));
  screen.Click(child);
  // The popup was created with the child as its parent, yet goes first with the owner's popups;
  // then the owner is told, and its child last.
  EXPECT_EQ(order, "poc");
  EXPECT_FALSE(owner || child || popup || ActiveWindow() || FocusWindow());
  EXPECT_FALSE(Make(Style::Child, {}, owner));
}

TEST_F(WindowTest, ActivationReturnsWithTheFocusAndAClickCanBeRefused) {
  const Window backdrop = Make({}, {0, 0, 640, 480}, {}, [](Msg& m) {
    // A refused activation must also swallow the click that caused it.
    EXPECT_NE(m.id, WM_LBUTTONDOWN);
    return m.id == WM_MOUSEACTIVATE ? Reply::Refused : Reply::Default;
  });
  const Window first = Make({}, {0, 0, 100, 100}, backdrop);
  const Window child = Make(Style::Child, {0, 0, 50, 50}, first);
  child.SetFocus();
  const Window second = Make({}, {200, 0, 300, 100}, backdrop);
  screen.ClickAt({600, 400});
  EXPECT_THAT(TopLevelWindows(), ElementsAre(second, first, backdrop));
  EXPECT_EQ(FocusWindow(), second);
  second.Destroy();
  EXPECT_EQ(ActiveWindow(), first);
  // The first window gets back the focus it had when it lost activation, on its child and not on
  // itself.
  EXPECT_EQ(FocusWindow(), child);
}

TEST_F(WindowTest, CaptureKeepsTheMouseAndADoubleClickIsASecondPress) {
  std::vector<bool> doubles;
  Point released;
  const Window window = Make({}, {10, 10, 110, 110});
  const Window child = Make(Style::Child, {10, 10, 50, 50}, window, [&](Msg& m) {
    if (m.id == WM_LBUTTONDOWN) {
      doubles.push_back(m.As<MouseEvent>().doubleClick);
      m.window.SetCapture();
    } else if (m.id == WM_LBUTTONUP) {
      released = m.As<MouseEvent>().at;
      ReleaseCapture();
    }
    return Reply::Default;
  });
  screen.Drag({25, 25}, {300, 5});
  // The child's origin is at {20, 20} on the screen, so {300, 5} is {280, -15} to it. Only the
  // capture brings it a release that far outside.
  EXPECT_EQ(released, (Point{280, -15}));
  screen.DoubleClick(child, {1, 1});
  EXPECT_THAT(doubles, ElementsAre(false, false, true));
}

TEST_F(WindowTest, AMenuSendsItsCommandsFromTheMouseAndTheKeyboard) {
  std::vector<int> ids;
  const Window window = Make(Style::Caption, {0, 0, 200, 200}, {},
                             On(WM_COMMAND, [&](Msg& m) { ids.push_back(m.As<Command>().id); }));
  SetMenuBar(window, {{"&File", {{"&Open", 1}, {"&Save", 2}, {}, {"E&xit", 3}}}});
  EXPECT_TRUE(DeleteMenuItem(window, 0, 0));
  // Deleting "&Open" moved the rest up: Save, separator and Exit are now 0 to 2, and 3 is past the
  // end.
  EXPECT_FALSE(DeleteMenuItem(window, 0, 3));
  screen.ChooseMenuItem("File", "Save");
  screen.PressAlt('F');
  screen.Type("x");
  EXPECT_THAT(ids, ElementsAre(2, 3));
}

}  // namespace
}  // namespace gui
