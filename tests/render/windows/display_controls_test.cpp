// The scroll boxes and buttons inside a display.
#include "render/windows/item_button.h"
#include "render/windows/scroll_box.h"
#include "tests/render/windows/item_page.h"

namespace krv {
namespace {

using gui::Axis;
using gui::Direction;
using gui::Key;
using samples::Display;
using Texts = std::vector<std::string>;

struct DisplayControlsTest : ItemPageTest {
  // The inner text has to be in the file before Present, because the outer display refers to it by
  // name.
  bool PresentBox(const std::string& text) {
    file.Object(td::kDisplay, "Inner") = samples::TextDisplay(text);
    return Present(ItemType::Information, Display().ScrollBox("Inner", {30, 8}));
  }
  gui::Window Box() const { return state.display->firstScrollBox; }

  // The Chart button lies in the display inside the scroll box and the other three in the outer
  // one, so clicks and keys have to work across both.
  bool PresentButtons() {
    file.Object(td::kDisplay, "Inner") = Display().ExhibitButton("Chart", "Sales");
    return Present(ItemType::Information, Display()
                                              .SoundButton("Listen", "a.wav")
                                              .ScrollBox("Inner", {30, 3})
                                              .ApplicationButton("Start", "calc")
                                              .CommandButton("Reset", "Undo"));
  }
  void ClickAll() {
    for (const char* label : {"Listen", "Chart", "Start", "Reset"}) screen.Click(label);
  }
};

TEST_F(DisplayControlsTest, AScrollBoxFollowsTheKeys) {
  ASSERT_TRUE(PresentBox(std::string(100, 'w') + '\n' + Lines(40)));
  screen.Click(Box());
  const gui::Size step = Element(Property::ScrollBox).As<ScrollBox>().display->roundedCell;
  const gui::Size view = Box().ClientRect().size();
  // A page is the view rounded down to whole cells in both directions.
  const gui::Point page{view.width / step.width * step.width,
                        view.height / step.height * step.height};

  // Page keys move vertically, and with Control horizontally. One page each way, then a cell left
  // and a cell down, gives page + {-step.width, step.height}.
  screen.Press(Key::PageDown);
  EXPECT_EQ(ScrollOriginOf(Box()), (gui::Point{0, page.y}));
  screen.Press(Key::PageDown, gui::Modifier::Control);
  screen.Press(Key::Left);
  screen.Press(Key::Down);
  EXPECT_EQ(ScrollOriginOf(Box()), (page + gui::Point{-step.width, step.height}));
  screen.Press(Key::PageUp, gui::Modifier::Control);
  screen.Press(Key::End);
  // The content is 41 lines of 19 pixels, the long one and forty more, so the bottom of the view
  // must reach at least 779.
  EXPECT_GE(ScrollOriginOf(Box()).y + view.height, 41 * 19);
  EXPECT_TRUE(LooksFreshlyPainted(Box()));
  EXPECT_TRUE(LooksFreshlyPainted(window()));

  // The message was meant for the Next button, but a scroll key still moves the box. Tab is not
  // such a key: false leaves it to the caller.
  EXPECT_TRUE(ForwardScrollKey(Box(), {next(), gui::WM_KEYDOWN, gui::KeyEvent{Key::Home}}));
  EXPECT_EQ(ScrollOriginOf(Box()), gui::Point());
  EXPECT_FALSE(ForwardScrollKey(Box(), {next(), gui::WM_KEYDOWN, gui::KeyEvent{Key::Tab}}));
}

TEST_F(DisplayControlsTest, AScrollBoxWhoseContentFitsStaysStill) {
  ASSERT_TRUE(PresentBox(Lines(2)));
  screen.Click(Box());
  screen.Press(Key::Down);
  EXPECT_EQ(Box().ScrollRange(Axis::Vertical), std::pair(0, 0));
  EXPECT_EQ(ScrollOriginOf(Box()), gui::Point());
}

TEST_F(DisplayControlsTest, EachButtonDoesItsOwnThing) {
  ASSERT_TRUE(PresentButtons());
  ClickAll();
  EXPECT_EQ(calls, (Texts{"play a.wav", "open Sales", "start calc", "run Undo"}));

  // While this is set the command is refused with an alert, and the list of calls stays at four.
  ddeBusy = true;
  screen.Click("Reset");
  EXPECT_EQ(calls.size(), 4);
  ASSERT_EQ(alerts.texts.size(), 1);
  EXPECT_TRUE(alerts.texts[0].starts_with("You cannot continue now."));
}

TEST_F(DisplayControlsTest, NoProgramOrCommandRunsInTheCommentPeriod) {
  // Has to be set before the item is presented. The two buttons left out of the calls are also no
  // longer reached by the keyboard, which leaves 2 tab controls.
  run.inCommentPeriod = true;
  ASSERT_TRUE(PresentButtons());
  ClickAll();
  EXPECT_EQ(calls, (Texts{"play a.wav", "open Sales"}));
  EXPECT_EQ(TabControls(*state.display).size(), 2);
}

TEST_F(DisplayControlsTest, TheKeyboardReachesTheButtonsInElementOrder) {
  ASSERT_TRUE(PresentButtons());
  // An empty window asks for the first control in the given direction, and each result is the
  // start of the next search until an empty window comes back. Chart takes the place of its scroll
  // box, between Listen and Start.
  const auto walk = [&](Direction direction) {
    Texts labels;
    for (gui::Window at; (at = FindTabControl(*state.display, at, direction).value());) {
      labels.push_back(at.Text());
    }
    return labels;
  };
  EXPECT_EQ(walk(Direction::Forward), (Texts{"Listen", "Chart", "Start", "Reset"}));
  EXPECT_EQ(walk(Direction::Backward), (Texts{"Reset", "Start", "Chart", "Listen"}));
  // Starting from a window that is not in the display is an error, not the end of the walk.
  EXPECT_FALSE(FindTabControl(*state.display, next(), Direction::Forward));
}

}  // namespace
}  // namespace krv
