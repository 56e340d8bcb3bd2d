// Forms and standard controls, worked with the mouse and the keys.
#include "platform/forms/forms.h"

#include <gmock/gmock.h>

#include "platform/gui/loop.h"
#include "tests/support/forms/form_user.h"

namespace forms {
namespace {

using gui::Key;
using gui::Modifier;
using testing::ElementsAre;

struct Forms : testing::Test {
  test::FormUser user;
  Form form{"Settings"};
};

TEST_F(Forms, TabAndMnemonicsFollowTheLayoutNotTheDeclarations) {
  Edit port, name;
  CheckBox logging("&Logging");
  form.SetContent(Group("Site", Table(Row("&Name:", name), Row("&Port:", port))), logging);
  form.Show();
  user.Type("one");
  user.Press(Key::Tab);
  user.Type("80");
  user.Press(gui::KeyOf('L'), Modifier::Alt);
  EXPECT_TRUE(logging.checked());
  user.Press(gui::KeyOf('N'), Modifier::Alt);
  // No control answers to Q, so the focus has to stay in name. There "two" replaces "one", which
  // shows that arriving by Alt+N selected the old text.
  user.Press(gui::KeyOf('Q'), Modifier::Alt);
  user.Type("two");
  EXPECT_EQ(name.text(), "two");
  EXPECT_EQ(port.text(), "80");
}

TEST_F(Forms, ALabelsLetterMovesTheFocusAndChangesNoValue) {
  Edit first;
  Image gauge(gui::Bitmap::Stock(gui::StockIcon::Information));
  CheckBox throttle("Limit"), secure("Secure");
  RadioGroup expiry{"Now", "Later", "On"};
  expiry.SetIndex(2);
  form.SetContent(first, Row("&Tune:", gauge), throttle, Row("&Content:", expiry),
                  Row("Ch&eck:", secure));
  form.Show();
  // An image cannot take the focus. The check box after it in the layout must not be given the key
  // instead, as it would then be ticked.
  user.Press(gui::KeyOf('T'), Modifier::Alt);
  EXPECT_FALSE(throttle.checked());
  EXPECT_TRUE(first.focused()) << "what it names takes no focus";
  user.Press(gui::KeyOf('C'), Modifier::Alt);
  EXPECT_EQ(expiry.index(), 2);
  EXPECT_TRUE(expiry[2].focused()) << "the chosen button of the group";
  user.Press(gui::KeyOf('E'), Modifier::Alt);
  EXPECT_TRUE(secure.focused());
  const auto ticked = [&] { return throttle.checked() || secure.checked(); };
  // The loop keeps dispatching for 300 ms, because a click that the key had merely queued or timed
  // would tick a box after the checks above had passed.
  EXPECT_FALSE(gui::DispatchUntil(ticked, std::chrono::milliseconds(300))) << "nor a click later";
}

TEST_F(Forms, EnterAndEscEndADialogUnlessItsButtonRefuses) {
  Edit name;
  Button ok("OK", ModalResult::Ok);
  // The handler can withdraw the result that the button carries: with None set, the dialog stays
  // open. Enter is therefore refused while name is empty and accepted once "x" is typed.
  ok.onClick = [&] {
    if (name.empty()) form.SetModalResult(ModalResult::None);
  };
  form.SetContent(Row("Name:", name), Buttons(ok, NewButton("Cancel", ModalResult::Cancel)));
  // The steps are handed over before ShowModal, since that call does not return until the dialog
  // has ended.
  user.Expect("Settings", [&] {
    user.Press(Key::Enter);
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    user.Type("x\n");
  });
  EXPECT_EQ(form.ShowModal(), ModalResult::Ok);
  user.Expect("Settings", [&] { user.Press(Key::Escape); });
  EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
}

// The default button wears the heavy frame whenever no other button has the focus, as before.
TEST_F(Forms, TheDefaultButtonTakesItsFrameBackWhenTheFocusLeavesTheButtons) {
  Edit name;
  Button edit("Edit...");
  Button ok("OK", ModalResult::Ok);
  form.SetContent(Row("Name:", name), edit, Buttons(ok, NewButton("Cancel", ModalResult::Cancel)));
  form.Show();
  const auto framed = [&](Button& button) {
    return user.Look(button).Pixel({0, button.size().height / 2}) == gui::kBlack;
  };
  EXPECT_TRUE(framed(ok));
  EXPECT_FALSE(framed(edit));
  user.Press(Key::Tab);
  EXPECT_TRUE(framed(edit));
  EXPECT_FALSE(framed(ok));
  user.Press(Key::Tab);
  EXPECT_TRUE(framed(ok));
  // The focus is now on Cancel, a button too, so the default button gives up its frame. One more
  // Tab wraps round to name.
  user.Press(Key::Tab);
  EXPECT_FALSE(framed(ok));
  user.Press(Key::Tab);
  EXPECT_FALSE(framed(edit));
  EXPECT_TRUE(framed(ok)) << "with the focus back in the edit";
}

TEST_F(Forms, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  form.SetContent(NewButton("Load", [] { throw std::runtime_error("R&D file is damaged"); }));
  form.Show();
  for (int i = 0; i < 2; ++i) {
    user.ExpectMessage("R&D file is damaged");
    user.Click("Load");
  }
}

TEST_F(Forms, APageMayBeReplacedFromItsOwnButtonAndTheDialogGrowsToHoldTheNext) {
  TabSet tabs;
  auto first = std::make_unique<Form>();
  Form second;
  ListBox list;
  second.SetContent(Paragraph(std::string(40, 'x') + " and more", 500), AtLeast({100, 300}, list));
  first->SetContent(NewButton("Next", [&] {
    // This destroys the page whose button is being clicked, while the handler still runs. The
    // button code must therefore not rely on the page or the button once the handler returns, and
    // the captures must outlive them for the next line to work.
    first.reset();
    tabs.SetContent(second);
  }));
  tabs.SetTabs({"One"});
  form.SetContent(tabs.With(*first));
  form.Show();
  user.Click("Next");
  EXPECT_GE(list.size().height, 300);
  // The union of the two rectangles equals the form's own only if the list lies wholly inside it.
  EXPECT_EQ(form.screenBounds().United(list.screenBounds()), form.screenBounds());
}

TEST_F(Forms, TabsCanRefuseAChangeAndTheChosenRowLiesLowest) {
  TabSet tabs;
  tabs.SetTabs({"Web Site", "Operators", "Performance", "ISAPI Filters", "Home Directory",
                "Documents", "Directory Security", "HTTP Headers", "Custom Errors"});
  tabs.onChanging = [](int index) { return index != 1; };
  form.SetContent(tabs);
  form.Show();
  user.Click("Operators");
  EXPECT_EQ(tabs.index(), 0);
  user.Click("Custom Errors");
  EXPECT_EQ(tabs.index(), 8);
  // Nine tabs do not fit in one row. Choosing tab 8 brings its row to the bottom, so its top lies
  // below that of tab 0.
  EXPECT_GT(tabs.TabRect(8).top, tabs.TabRect(0).top);
}

TEST_F(Forms, ChoicesTellOnlyOfWhatTheUserDoes) {
  RadioGroup period{"Daily", "Weekly"};
  ComboBox unit{"Minutes", "Hours", "Days"};
  ListBox list;
  int changes = 0;
  period.onChange = unit.onChange = list.onChange = [&] { ++changes; };
  form.SetContent(period, "Unit:", unit, list);
  form.Show();
  period.SetIndex(1);
  unit.SetIndex(1);
  list.SetItems({"a", "b", "c"});
  list.SetIndex(2);
  // Row 0 goes from above the chosen row, so the choice follows "c" from row 2 to row 1. Deleting
  // row 1 next removes the chosen row itself and leaves -1.
  list.Delete(0);
  EXPECT_EQ(list.text(), "c");
  list.Delete(1);
  EXPECT_EQ(list.index(), -1);
  EXPECT_EQ(changes, 0);

  user.Click("Daily");
  // A second click on the chosen button changes nothing and must not be counted: four actions give
  // three changes.
  user.Click("Daily");
  user.Choose("Unit:", "Days");
  user.Click("b");
  EXPECT_EQ(changes, 3);
  EXPECT_THAT((std::array{period.index(), unit.index(), list.index()}), ElementsAre(0, 2, 0));
}

// An owner-drawn list shows where the keys are, as the standard one does, even with nothing chosen.
TEST_F(Forms, AnOwnerDrawnListShowsTheFocusOnItsItem) {
  Edit name;
  ListBox list;
  // The handler paints nothing, so dark pixels on an item come from the list's own focus mark.
  list.SetOwnerDraw(18, [](const DrawItem&) {});
  list.SetItems({"a", "b"});
  list.SetIndex(-1);
  int changes = 0;
  list.onChange = [&] { ++changes; };
  form.SetContent(name, list);
  form.Show();
  const auto darkOnTopOfFirstItem = [&] {
    const gui::Bitmap look = user.Look(list);
    int dark = 0;
    for (int x = 4; x < look.size().width - 4; ++x) dark += look.Pixel({x, 2}) == gui::kBlack;
    return dark;
  };
  EXPECT_EQ(darkOnTopOfFirstItem(), 0);
  user.Press(Key::Tab);
  EXPECT_GT(darkOnTopOfFirstItem(), 10);
  EXPECT_EQ(list.index(), -1);
  EXPECT_EQ(changes, 0);
}

// With nothing chosen, a key that moves within the list chooses where it lands, even where that
// is the item that already shows the focus: the one item of a list, or the first one.
TEST_F(Forms, AKeyChoosesInAListWithNothingChosen) {
  // The focus mark starts on item 0 with nothing chosen. Down therefore moves to 1 among three
  // items, but has nowhere to go in a list of one, where it chooses 0. Up and Home choose 0 as
  // well.
  const struct {
    std::vector<std::string> items;
    Key key;
    int chosen;
  } cases[] = {
      {{"Administrators"}, Key::Down, 0}, {{"a", "b", "c"}, Key::Up, 0},
      {{"a", "b", "c"}, Key::Home, 0},    {{"a", "b", "c"}, Key::Down, 1},
      {{"a", "b", "c"}, Key::End, 2},
  };
  for (const auto& [items, key, chosen] : cases) {
    Form window{"Operators"};
    Edit name;
    ListBox list;
    list.SetOwnerDraw(18, [](const DrawItem&) {});
    list.SetItems(items);
    int changes = 0;
    list.onChange = [&] { ++changes; };
    window.SetContent(name, list);
    window.Show();
    user.Press(Key::Tab);
    user.Press(key);
    EXPECT_EQ(list.index(), chosen) << items.size() << " items, key " << static_cast<int>(key);
    EXPECT_EQ(changes, 1) << items.size() << " items, key " << static_cast<int>(key);
    window.Hide();
  }
}

TEST_F(Forms, AStringGridSelectsRowsUnderItsHeader) {
  StringGrid grid{{"Code"}, {"Type"}};
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back({std::to_string(i), "Default"});
  grid.SetRows(rows);
  int opened = 0;
  grid.onDoubleClick = [&] { opened = grid.row(); };
  form.SetContent(grid);
  form.Show();
  // A click on the header gives the grid the focus without leaving row 0 chosen, and Up cannot
  // climb into the header: the data rows start at 1.
  user.Click("Type");
  user.Press(Key::Up);
  EXPECT_EQ(grid.row(), 1);
  user.DoubleClick("40");
  EXPECT_EQ(opened, 40);
  grid.SetRows({});
  // An emptied grid also says 1, so row() alone does not tell whether there is a row.
  EXPECT_EQ(grid.row(), 1);
}

// Scrolled by the keys to its last row, a grid still shows whole rows from its top down.
TEST_F(Forms, AGridScrolledToItsEndShowsItsTopRowWhole) {
  StringGrid grid{{"Code"}, {"Type"}};
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back({std::to_string(i), "Default"});
  grid.SetRows(rows);
  form.SetContent(grid);
  form.Show();
  user.Click("Type");
  const int firstTop = grid.CellRect({0, 1}).top;  // just below the header
  for (const Key key : {Key::End, Key::PageUp}) {
    user.Press(key);
    // A point one pixel below the header finds whichever row is now on top. If that row were cut
    // off, its rectangle would begin above firstTop.
    const std::optional<Cell> top = grid.CellAt({4, firstTop + 1});
    ASSERT_TRUE(top);
    EXPECT_EQ(grid.CellRect(*top).top, firstTop)
        << "after key " << static_cast<int>(key) << ", row " << top->row;
  }
}

TEST_F(Forms, SpecialEditsKeepTheirForms) {
  MaskEdit address("###.###.###.###;1;_");
  SpinEdit hour(0, 23);
  Memo memo;
  form.SetContent("Address", address, "Hour", hour, "Welcome", memo);
  form.Show();
  EXPECT_EQ(address.text(), "   .   .   .   ");
  address.SetText("10 .2  .30 .4  ");
  EXPECT_EQ(address.text(), "10 .2  .30 .4  ");
  // The x does not fit a digit's place and is dropped. The dot after 0 jumps to the next group,
  // leaving the short one padded to three places.
  user.Fill("Address", "1x92.168.0.1");
  EXPECT_EQ(address.text(), "192.168.0  .1  ");
  user.Fill("Hour", "19");
  EXPECT_EQ(hour.value(), 19);
  user.Fill("Welcome", "one\ntwo");
  EXPECT_THAT(memo.lines(), ElementsAre("one", "two"));
  memo.SetLines({"one", ""});
  EXPECT_THAT(memo.lines(), ElementsAre("one", ""));
}

}  // namespace
}  // namespace forms
