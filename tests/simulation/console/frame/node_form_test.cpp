/*
 * Plays a user in the console's windows, each with a tree on one side and a results grid on the
 * other, and checks that both panes, the tools and the menus follow the selection. The sample
 * simulation is loaded before each test. Rows are found by their text and clicked at real points,
 * so a row must be visible in its grid. Window 0 is the active one, so opening or activating a
 * window changes which tree and grid the helpers use.
 */
#include "tests/simulation/console/frame/console_test.h"

namespace halvorn {
namespace {

using testing::ElementsAre;
using testing::Ref;

constexpr std::string_view kConfirmDelete = "Are you sure you want to delete this item?";

class ConsoleWindow : public ConsoleTest {
 protected:
  ConsoleWindow() { Poke("INITIALIZESIM", "sample.sim"); }

  // With no argument the path ends in a backslash and still leads to the computer itself. The
  // result is null when there is no such node, which the tests use to see that one is gone.
  TConsoleNode* Node(const std::string& belowComputer = "") {
    return FindNodeByPath(kComputer + '\\' + belowComputer, *frame_.ConsoleRoot());
  }
  // Searches depth first, beginning with the control itself, and gives the first match or null.
  template <class T>
  static T* Within(forms::Control& control) {
    if (auto* found = dynamic_cast<T*>(&control)) return found;
    for (forms::Control* child : control.controls()) {
      if (T* found = Within<T>(*child)) return found;
    }
    return nullptr;
  }
  NodeOutline& Tree(size_t window = 0) { return *Within<NodeOutline>(*Windows().at(window)); }
  NodeGrid& Results(size_t window = 0) { return *Within<NodeGrid>(*Windows().at(window)); }

  // Gives the texts of one column without the header, so an index into the result is one less than
  // the grid's row when there is a header.
  static StringList Rows(const forms::CustomGrid& grid, int column = 0) {
    StringList rows;
    for (int row = grid.hasHeader() ? 1 : 0; row < grid.rowCount(); ++row) {
      rows.push_back(grid.CellText({column, row}));
    }
    return rows;
  }
  static gui::Point PointOf(const forms::CustomGrid& grid, const std::string& text) {
    const StringList rows = Rows(grid);
    // Adds back the header row that Rows left out: with a header, a text at index 1 is in row 2.
    // The text must be in the grid, or the row would lie past the last one.
    const int row = std::ranges::find(rows, text) - rows.begin() + (grid.hasHeader() ? 1 : 0);
    const gui::Rect cell = grid.CellRect({0, row});
    // Aims near the right end of the cell.
    return {cell.right - 20, cell.top + 5};
  }
  void ClickRow(forms::CustomGrid& grid, const std::string& text,
                forms::MouseButton button = forms::MouseButton::Left) {
    user_.Click(grid, PointOf(grid, text), button);
  }
  void Action(std::initializer_list<std::string_view> items) {
    user_.Click("Action");
    for (const std::string_view item : items) user_.Click(item);
  }
};

TEST_F(ConsoleWindow, OpensMaximizedOnTheSitesAndFollowsTheSelection) {
  EXPECT_EQ(Windows().at(0)->windowState(), forms::WindowState::Maximized);
  EXPECT_THAT(Rows(Tree()), ElementsAre("Console Root", "Telvarin", "*NT5*", "Default FTP Site",
                                        "Default Web Site", "Intranet"));
  EXPECT_FALSE(user_.Sees("Start item"));

  ClickRow(Tree(), "Default Web Site");
  EXPECT_EQ(Windows()[0]->caption(), "gxr.msc - " + kComputer + R"(\Default Web Site)");
  EXPECT_THAT(Rows(Results()), ElementsAre("Scripts", "News", "Default.htm", "Yendra.htm"));
  EXPECT_FALSE(user_.CanUse("Key Manager"));

  user_.Click("Up one level");
  // The computer's sites are listed again after going up, and column 4 holds their ports.
  EXPECT_THAT(Rows(Results(), 4), ElementsAre("21", "80", "8080"));
  user_.Click("View");
  user_.Click("Large");
  EXPECT_EQ(Results().GridView(), gvLarge);
}

TEST_F(ConsoleWindow, TheToolsActOnTheSiteClickedInEitherPane) {
  ClickRow(Tree(), "Intranet");
  user_.Click("Stop item");
  EXPECT_TRUE(user_.CanUse("Start item"));
  EXPECT_FALSE(user_.CanUse("Stop item"));

  ClickRow(Tree(), "*NT5*");
  // The right click picks the site in the results while the tree stays on the computer, as the
  // last check shows. Pause must therefore act on the clicked row and not on the tree's node.
  ClickRow(Results(), "Default FTP Site", forms::MouseButton::Right);
  user_.Click("Pause");
  EXPECT_THAT(Rows(Results(), 1), ElementsAre("Paused", "Running", "Stopped"));
  EXPECT_EQ(Tree().selectedNode(), Node());
}

TEST_F(ConsoleWindow, EachDialogGetsItsNode) {
  ClickRow(Tree(), "*NT5*");
  // Ref compares addresses, so the dialog must get this very node and not an equal one. Each
  // expectation is set before the click that opens its dialog.
  EXPECT_CALL(dialogs_, OpenPropertySheet(Ref(*Node("Intranet"))));
  user_.DoubleClick(Results(), PointOf(Results(), "Intranet"));
  EXPECT_CALL(dialogs_, RunWizard(Wizard::WebSite, Ref(*Node())));
  Action({"New", "Site"});

  ClickRow(Tree(), "Default FTP Site", forms::MouseButton::Right);
  EXPECT_CALL(dialogs_, RunWizard(Wizard::FtpVirtualDirectory, Ref(*Node("Default FTP Site"))));
  user_.Click("New");
  user_.Click("Virtual Directory");
  EXPECT_CALL(dialogs_, ConnectToComputer(Ref(*FindSnapin(Node()))));
  user_.Click("Add a computer to the list");
  EXPECT_CALL(dialogs_, ShowAbout());
  user_.Click("About");
}

TEST_F(ConsoleWindow, RenameTakesTheNodeOfTheMenuAndShowsInEveryWindow) {
  // Opens a second window on the same tree, so the rename can be checked in a window where it was
  // not made.
  user_.Press(gui::KeyOf('W'), gui::Modifier::Control);
  ASSERT_EQ(Windows().size(), 2u);
  Tree().SelectRowOf(*Node());
  ClickRow(Tree(), "*NT5*");
  Action({"Scope Pane"});
  ClickRow(Results(), "Intranet");
  Action({"Rename"});
  // Selects the whole old name, so that the typing replaces it and is not added to it.
  user_.Press(gui::KeyOf('A'), gui::Modifier::Control);
  user_.Type("Staff");
  user_.Press(gui::Key::Enter);
  EXPECT_TRUE(Node("Staff"));
  EXPECT_EQ(Rows(Tree(1)).back(), "Staff");
}

TEST_F(ConsoleWindow, DeletingANodeClosesTheWindowsOpenedOnIt) {
  ClickRow(Tree(), "Default Web Site");
  // Answering No keeps the site. The steps below still need it and its News folder.
  user_.ExpectMessage(kConfirmDelete, "No");
  user_.Click("Delete");
  ClickRow(Results(), "News");
  Action({"New window from here"});
  // The new window is now window 0 and has News as its root.
  EXPECT_THAT(Rows(Tree()), ElementsAre("News"));

  // Goes back to the first window, now at index 1, because the site is not in the tree that starts
  // at News.
  user_.Find<forms::MdiClient>().Activate(*Windows().at(1));
  ClickRow(Tree(), "Default Web Site");
  Action({"New window from here"});
  ASSERT_EQ(Windows().size(), 3u);
  user_.ExpectMessage(kConfirmDelete, "Yes");
  Action({"Delete"});
  // The window on the site closes, and so does the one on News, which lies below the site. Only
  // the window on the whole tree is left.
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_FALSE(Node("Default Web Site"));
  EXPECT_THAT(Rows(Tree()), testing::Not(testing::Contains("Default Web Site")));
}

TEST_F(ConsoleWindow, TheEventViewerButtonDeletesTheSelectedNodeAfterTheQuestion) {
  ClickRow(Tree(), "Default Web Site");
  user_.ExpectMessage(kConfirmDelete, "No");
  // This button asks the same question as Delete and acts on the node selected in the tree.
  user_.Click("Event Viewer");
  ASSERT_TRUE(Node("Default Web Site"));
  user_.ExpectMessage(kConfirmDelete, "Yes");
  user_.Click("Event Viewer");
  EXPECT_FALSE(Node("Default Web Site"));
}

TEST_F(ConsoleWindow, ADisconnectedComputerComesBackInItsPlace) {
  // The reference is taken while the path still leads to the computer. Disconnecting only takes
  // the node out of the lists, and the same object is connected again below.
  auto& computer = dynamic_cast<TComputerNode&>(*Node());
  ClickRow(Tree(), "Telvarin");
  Action({"New", "Folder..."});
  ClickRow(Tree(), "*NT5*");
  user_.ExpectMessage("Are you sure you want to disconnect *NT5*?", "Yes");
  Action({"Disconnect"});
  EXPECT_THAT(Rows(Tree()), ElementsAre("Console Root", "Telvarin", "New Folder"));
  EXPECT_THAT(Rows(Results()), ElementsAre("New Folder"));
  computer.SetConnected(true);
  // The computer returns to its place before the folder that was added after it, and not to the
  // end.
  EXPECT_THAT(Rows(Tree()), ElementsAre("Console Root", "Telvarin", "*NT5*", "New Folder"));
}

TEST_F(ConsoleWindow, TheMenuBarHasTheButtonsOfAMaximizedWindow) {
  user_.Click("Restore");
  EXPECT_EQ(Windows().at(0)->windowState(), forms::WindowState::Normal);
  EXPECT_FALSE(user_.Sees("Restore"));
  // Loading again brings back a maximized window, and with it the buttons in the menu bar.
  Poke("INITIALIZESIM", "sample.sim");
  user_.Click("Window menu");
  user_.Click("Close");
  EXPECT_TRUE(Windows().empty());
  EXPECT_FALSE(user_.Sees("Restore"));
  user_.Click("New Window");
  // A window opened this way shows only the top two levels, while the one opened by a load is
  // expanded down to the sites.
  EXPECT_THAT(Rows(Tree()), ElementsAre("Console Root", "Telvarin"));
}

}  // namespace
}  // namespace halvorn
