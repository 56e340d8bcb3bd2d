// The list-view grid.
#include "simulation/controls/viewgrid.h"
#include "tests/simulation/controls/fixture.h"

namespace halvorn {
namespace {

// The name alone decides how a node behaves: "folder" is the one name that is not a file and may
// be renamed, and "hidden" is left out of lists. A folder renamed to "docs" therefore counts as a
// file from then on.
struct Entry : GridNode {
  explicit Entry(std::string_view text = {}) : name(text) {}

  int GetChildCount() const override { return static_cast<int>(children.size()); }
  GridNode* GetChild(int index) const override { return children.at(index).get(); }
  std::string GetName() const override { return name; }
  void SetName(std::string_view text) override { name = text; }
  bool ShowInList() const override { return name != "hidden"; }
  bool CanRename() const override { return !IsFile(); }
  bool IsFile() const override { return name != "folder"; }
  std::string GetLargeBitmapName() const override { return "LGFOLDER"; }
  std::string GetTreeBitmapName() const override { return "SMFOLDER"; }
  std::string GetFieldText(int field) const override { return name + std::to_string(field); }
  int GetColumnCount() const override { return 3; }
  std::string GetColumnCaption(int) const override { return "Name"; }
  // Columns 0 to 2 show fields 5 to 7, so the third column of a.htm reads "a.htm7", a text that
  // occurs nowhere else.
  int GetColumnField(int column) const override { return column + 5; }

  std::string name;
  std::vector<std::unique_ptr<Entry>> children;
};

struct Grid : ControlTest {
  Grid() {
    for (const char* name :
         {"folder", "a.htm", "hidden", "B.HTM", "c.html", "htm", "d.txt", "e.f.htm"}) {
      root.children.push_back(std::make_unique<Entry>(name));
    }
    form.SetContent(grid);
    form.Show();
    grid.ShowNode(&root);
  }

  // Declared before the grid, so the nodes outlive the grid that shows them.
  Entry root;
  TMultiViewGrid grid;
};

TEST_F(Grid, EachViewHasItsShapeAndKeepsTheSelection) {
  // Seven of the eight entries are shown and "htm" is the fifth, index 4. With three columns that
  // is column 1, row 1; in the list it is row 4 of the first column; the details view has a
  // heading row, which makes it row 5 of 8.
  const struct {
    TGridViews view;
    int columns, rows;
    forms::Cell ofFifth;
  } cases[] = {{gvLarge, 3, 3, {1, 1}},
               {gvSmall, 3, 3, {1, 1}},
               {gvList, 2, 7, {0, 4}},
               {gvDetails, 3, 8, {0, 5}}};
  // Selected once before the loop, so every change of view has to carry the selection over.
  user.Click("htm");
  for (const auto& expected : cases) {
    grid.SetGridView(expected.view);
    grid.SetWidth(3 * grid.ColumnWidth(0) + 30);
    user.Settle();
    EXPECT_EQ(grid.columnCount(), expected.columns) << expected.view;
    EXPECT_EQ(grid.rowCount(), expected.rows) << expected.view;
    EXPECT_EQ(grid.selected(), expected.ofFifth) << expected.view;
  }
  // The details view is still up, and a click in its third column leaves the selection where it
  // was.
  user.Click("a.htm7");
  EXPECT_EQ(grid.SelectedNode()->GetName(), "htm");
}

TEST_F(Grid, HalfAQuotientRoundsToEvenSoNoEmptyLineShows) {
  // The room is the number of columns across in the small view and of rows down in the list. The
  // expected count in the other direction is nodes divided by room, rounded with halves to even,
  // plus one: 5 / 2 gives 2 and so 3, while 7 / 2 gives 4 and so 5.
  const struct {
    TGridViews view;
    int nodes, room, columns, rows;
  } cases[] = {{gvSmall, 5, 2, 2, 3}, {gvSmall, 7, 2, 2, 5}, {gvSmall, 8, 3, 3, 4},
               {gvList, 5, 2, 3, 2},  {gvList, 3, 2, 3, 2},  {gvList, 9, 2, 5, 2}};
  for (const auto& expected : cases) {
    Entry shown;
    for (int i = 0; i < expected.nodes; ++i) {
      shown.children.push_back(std::make_unique<Entry>("n" + std::to_string(i)));
    }
    grid.SetGridView(expected.view);
    grid.ShowNode(&shown);
    const int borders = grid.size().width - grid.clientSize().width;
    if (expected.view == gvSmall) grid.SetWidth(expected.room * grid.ColumnWidth(0) + borders);
    if (expected.view == gvList) {
      // Ten columns are wider than any case needs, so the height alone decides the layout.
      grid.SetWidth(10 * grid.ColumnWidth(0));
      grid.SetHeight(expected.room * (grid.rowHeight() + 2) + borders);
    }
    user.Settle();
    EXPECT_EQ(grid.columnCount(), expected.columns) << expected.view << " " << expected.nodes;
    EXPECT_EQ(grid.rowCount(), expected.rows) << expected.view << " " << expected.nodes;
    // The grid must let go of the local node before the iteration destroys it.
    grid.ShowNode(nullptr);
  }
}

TEST_F(Grid, HavingNoRoomOrNoNodesDividesNothingByZero) {
  Entry empty;
  grid.SetWidth(20);
  grid.SetHeight(10);
  for (const TGridViews view : {gvLarge, gvSmall, gvList, gvDetails}) {
    grid.SetGridView(view);
    // The cast gives the three list elements one type; a bare nullptr would stop the loop from
    // compiling.
    for (Entry* node : {&root, &empty, static_cast<Entry*>(nullptr)}) {
      grid.ShowNode(node);
      user.Look(grid);
      EXPECT_EQ(grid.enabled(), node == &root);
      EXPECT_GE(grid.columnCount() * grid.rowCount(), node == &root ? 7 : 1);
    }
  }
}

TEST_F(Grid, AMaskFiltersOnlyFiles) {
  grid.SetFileMask("*.htm");
  std::string listed;
  for (int row = 0; row < grid.rowCount(); ++row) listed += grid.CellText({0, row}) + " ";
  // The folder passes because it is no file, and B.HTM because case is ignored. "htm" passes and
  // "e.f.htm" does not, which fits comparing what follows the first dot, or the whole name without
  // one.
  EXPECT_EQ(listed, "folder a.htm B.HTM htm ");
}

TEST_F(Grid, ASecondClickRenamesWhereThatIsAllowed) {
  int renamed = 0;
  grid.OnCaptionChanged = [&] { ++renamed; };
  for (const bool allowed : {false, true}) {
    grid.AllowEditing = allowed;
    for (const char* name : {"a.htm", "folder"}) {
      user.Click(name);
      user.Click(name);
      user.Type("docs\n");
    }
    // The count runs on over both rounds: none while editing is off, then one, because a.htm
    // refuses through CanRename and only the folder changes.
    EXPECT_EQ(renamed, allowed);
  }
  EXPECT_EQ(root.children[0]->name, "docs");
}

TEST_F(Grid, EndingAnEditCommitsItsText) {
  int renamed = 0;
  grid.OnCaptionChanged = [&] { ++renamed; };
  grid.AllowEditing = true;
  grid.EndEdit();
  EXPECT_EQ(renamed, 0) << "nothing runs";
  user.Click("folder");
  user.Click("folder");
  // No Enter follows the text, so the commit can come only from EndEdit.
  user.Type("docs");
  grid.EndEdit();
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(root.children[0]->name, "docs");
  grid.EndEdit();
  EXPECT_EQ(renamed, 1) << "the editor is gone";
}

}  // namespace
}  // namespace halvorn
