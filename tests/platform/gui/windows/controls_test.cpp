/*
 * Standard controls are driven by simulated keys and mouse inside a dialog, and checked for their
 * text, selection, pixels and notifications. Add replaces the dialog's controls with a new focused
 * one. The dialog's Procedure then records the notifications that come with WM_COMMAND and paints
 * owner-drawn items red when selected, green otherwise. Several tests compare the recorded list to
 * tell the user's actions from calls made by code. Texts are bytes in the active code page.
 */
#include "platform/gui/controls.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QWidget>

#include "platform/gui/dialog.h"
#include "platform/gui/qt_window.h"
#include "tests/support/gui/screen.h"

namespace gui {
namespace {

using testing::ElementsAre;

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
const Font kCellFont{.face = "Courier", .height = 15, .width = 8, .pitch = FontPitch::Fixed};

class ControlsTest : public testing::Test {
 protected:
  Reply Procedure(Msg& message) {
    if (message.id == WM_COMMAND) notifications.push_back(message.As<Command>().notification);
    if (message.id == WM_DRAWITEM) {
      const DrawItemEvent& item = message.As<DrawItemEvent>();
      item.surface->Fill(item.rect, item.selected ? kRed : kGreen);
    }
    return Reply::Default;
  }
  Window Add(std::string_view className, Styles styles, Size size = {200, 60}) {
    for (const Window child : dialog.Children()) child.Destroy();
    const Window control = Window::Create({.className = className,
                                           .styles = styles | Style::Child | Style::Visible,
                                           .bounds = Rect::At({}, size),
                                           .parent = dialog,
                                           .controlId = 10});
    control.SetFocus();
    // Creating and focusing the control may notify the dialog too; clearing the list here leaves
    // what the test itself causes.
    notifications.clear();
    return control;
  }

  // Declared before the dialog, whose procedure writes to it and may run as early as the dialog's
  // creation.
  std::vector<Notification> notifications;
  test::Screen screen;
  Window dialog = CreateDialog({.box = {0, 0, 200, 100}, .styles = Style::Visible}, {},
                               [this](Msg& m) { return Procedure(m); });
};

TEST_F(ControlsTest, AnEditTakesWhatItsStylesAndItsLimitAllow) {
  const Styles lines = {Style::MultiLine, Style::WantReturn};
  const struct {
    Styles styles;
    int limit;
    std::string_view typed;
    std::string_view text;
  } cases[] = {
      {Style::AutoHorizontalScroll, 0, "caf\xE9 au lait", "caf\xE9 au lait"},
      {Style::AutoHorizontalScroll, 3, "aaaaa", "aaa"},
      {{}, 0, "1234567", "12345"},
      {Style::UpperCase, 0, "a\xE9", "A\xC9"},
      {Style::ReadOnly, 0, "abc", ""},
      {Style::MultiLine, 0, "a\nb", "ab"},
      {lines, 0, "a\nb\nc", "a\r\nbc"},
      {lines | Style::AutoVerticalScroll, 7, "a\nb\ncd", "a\r\nb\r\nc"},
  };
  // The box is 40 by 30 pixels and a cell 8 by 15, so it holds 5 characters in 2 rows. Without
  // scrolling styles, "1234567" stops at "12345" and a third line is refused. A limit of 0 sets no
  // bound of its own, and a line break counts as two bytes: "a\r\nb\r\nc" is exactly 7.
  for (const auto& c : cases) {
    const Edit edit(Add(sys::kEditClass, c.styles, {40, 30}));
    edit.SetFont(kCellFont);
    edit.SetLimit(c.limit);
    screen.Type(c.typed);
    EXPECT_EQ(edit.Text(), c.text);
  }
}

TEST_F(ControlsTest, APasteIsCutToTheLimitAndLosesNothingAroundIt) {
  for (const Styles styles : {Styles(), Styles(Style::MultiLine)}) {
    const Edit edit(Add(sys::kEditClass, styles));
    edit.SetLimit(6);
    edit.SetText("abcd");
    edit.Select({1, 2});
    QApplication::clipboard()->setText("12345");
    screen.Press(KeyOf('V'), Modifier::Control);
    // Replacing "b" leaves three bytes, so three of the five pasted ones fit the limit of 6. "cd"
    // must not be pushed out.
    EXPECT_EQ(edit.Text(), "a123cd");
    EXPECT_THAT(notifications, ElementsAre(Notification::Changed, Notification::Changed));
  }
}

// The item dialog selects an earlier answer and then lets the focus pass through the display.
TEST_F(ControlsTest, AnEditKeepsItsSelectionWhileTheFocusIsElsewhere) {
  for (const Styles styles : {Styles(), Styles(Style::MultiLine)}) {
    const Edit edit(Add(sys::kEditClass, styles));
    const Window button = Window::Create({.className = sys::kButtonClass,
                                          .styles = {Style::Child, Style::Visible},
                                          .bounds = Rect::At({0, 70}, {50, 20}),
                                          .parent = dialog});
    // Only an active window passes the focus from widget to widget.
    QApplication::setActiveWindow(WidgetOf(dialog));
    edit.SetText("42");
    edit.SelectAll();
    screen.Settle();
    button.SetFocus();
    screen.Settle();
    edit.SetFocus();
    // The key replaces "42" only if it is still selected; otherwise the digits would stay beside
    // the 7.
    screen.Type("7");
    EXPECT_EQ(edit.Text(), "7");
  }
}

TEST_F(ControlsTest, PositionsCountBytesAndComposedTextIsTypedInTurn) {
  sys::SetActiveCodePage(sys::CodePage::ShiftJis);
  const Edit edit(Add(sys::kEditClass, Style::MultiLine));
  edit.SetText("\x82\xA0\r\nb");
  edit.Select({4, 4});
  screen.Start([&] {
    screen.Type("a");
    QInputMethodEvent composed;
    composed.setCommitString("\u3044");
    QApplication::sendEvent(WidgetOf(edit), &composed);
  });
  // The last b is written \x62 because a plain b after \xA2 would be read as one more hex digit.
  EXPECT_EQ(edit.Text(), "\x82\xA0\r\na\x82\xA2\x62");
  // The caret stood at byte 4; "a" adds 1 and the composed character 2.
  EXPECT_EQ(edit.GetSelection().start, 7);
}

TEST_F(ControlsTest, AListKeepsDataWithItsRowsAndReportsOnlyTheUser) {
  const ListBox list(Add(sys::kListBoxClass, Style::Sorted));
  list.Add("pear", 1);
  list.Add("Apple", 2);
  // Sorting ignores case: Apple, fig, pear. So fig gets row 1.
  EXPECT_EQ(list.Add("fig", 3), 1);
  EXPECT_EQ(list.Selection(), ListBox::kNoRow);
  list.Select(0);
  screen.Press(Key::Down);
  EXPECT_EQ(list.RowData(list.Selection()), 3);
  screen.DoubleClick("pear");
  // The selection stays with "pear" as it moves from row 2 to row 1. Removing that row clears it,
  // and neither removal is reported.
  list.Remove(0);
  EXPECT_EQ(list.RowText(list.Selection()), "pear");
  list.Remove(1);
  screen.Settle();
  EXPECT_EQ(list.Selection(), ListBox::kNoRow);
  EXPECT_THAT(notifications,
              ElementsAre(Notification::SelectionChanged, Notification::SelectionChanged,
                          Notification::DoubleClicked));
}

TEST_F(ControlsTest, AKeyThatMovesTheCaretSelectsWhereNoRowIs) {
  const Window window = Add(sys::kListBoxClass, {});
  const ListBox list(window);
  for (const char* fruit : {"apple", "fig", "pear"}) list.Add(fruit);
  for (const Key key : {Key::Home, Key::Up}) {
    list.Select(ListBox::kNoRow);
    // Coming back, the focus puts the caret on the first row and selects nothing.
    dialog.SetFocus();
    window.SetFocus();
    ASSERT_EQ(list.Selection(), ListBox::kNoRow);
    screen.Press(key);
    EXPECT_EQ(list.Selection(), 0);
  }
  screen.Press(Key::End);
  EXPECT_EQ(list.Selection(), 2);
  // One notification for each of Home, Up and End; the Select calls in the loop add none.
  EXPECT_EQ(std::ranges::count(notifications, Notification::SelectionChanged), 3);
}

TEST_F(ControlsTest, ARowSelectedBeforeTheDialogShowsIsInViewAndDrawnByItsOwner) {
  for (const Styles styles : {Styles(), Styles(Style::MultiColumn)}) {
    // The list is filled and its row selected while the dialog is hidden, so row 77 has to be in
    // view at the first showing.
    dialog.Hide();
    const ListBox list(Add(sys::kListBoxClass, styles | Style::OwnerDraw | Style::Border));
    list.SetRowHeight(10);
    list.SetColumnWidth(60);
    for (int row = 0; row < 100; ++row) list.Add("", row);
    list.Select(77);
    dialog.Show();
    const Bitmap picture = screen.Picture(list);
    const Rect row = list.RowRect(77);
    ASSERT_EQ(row.Intersected(list.ClientRect()), row);
    EXPECT_EQ(picture.Pixel({row.right - 1, row.bottom - 1}), kRed);
    EXPECT_EQ(picture.Pixel(list.RowRect(list.TopRow()).topLeft()), kGreen);
  }
}

TEST_F(ControlsTest, AnOwnerDrawnButtonLooksPressedAndLetsGoWithoutAClick) {
  const Window button = Add(sys::kButtonClass, Style::OwnerDraw);
  screen.MouseDown({5, 5});
  EXPECT_EQ(screen.Picture(button).Pixel({5, 5}), kRed);
  // This point is outside the 200 by 60 button, so letting go there cancels the press: no
  // notification comes, and the green of an unselected item returns.
  screen.MouseMove({250, 100});
  screen.MouseUp({250, 100});
  EXPECT_EQ(screen.Picture(button).Pixel({5, 5}), kGreen);
  EXPECT_THAT(notifications, ElementsAre());
}

TEST_F(ControlsTest, ACombosTextIsItsSelectedRow) {
  const ListBox combo(Add(sys::kComboBoxClass, {}, {100, 21}));
  combo.Add("one");
  combo.Add("two");
  EXPECT_EQ(combo.Selection(), ListBox::kNoRow);
  combo.Select(0);
  screen.Press(Key::Down);
  EXPECT_EQ(combo.Text(), "two");
  EXPECT_THAT(notifications, ElementsAre(Notification::SelectionChanged));
}

}  // namespace
}  // namespace gui
