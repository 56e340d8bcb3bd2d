// The tree list box.
#include "simulation/controls/goutline.h"
#include "tests/simulation/controls/fixture.h"

namespace halvorn {
namespace {

// Begins with the rows root, web and ftp, with web closed over its two children. The node
// references are good only while their nodes are in the tree, so no test uses one after removing
// its node.
struct Tree : ControlTest {
  Tree() {
    site.AddChild("images");
    site.AddChild("scripts");
    top.SetExpanded(true);
    form.SetContent(tree, other);
    form.Show();
  }
  std::string Rows() {
    std::string rows;
    for (int i = 0; i < tree.rowCount(); ++i) {
      // Each reading of the rows also checks that NodeAtRow and GetRow are each other's inverse.
      EXPECT_EQ(tree.NodeAtRow(i)->GetRow(), i);
      rows += tree.CellText({0, i}) + " ";
    }
    return rows;
  }
  // The plus sign of the second level is in cell 0.
  void ClickCell(int row, int cell) {
    user.Click(tree, tree.CellRect({0, row}).topLeft() + Point{cell * 14 + 7, 9});
  }

  TGOutLine tree;
  forms::Edit other;
  TGOutlineNode& top = tree.root().AddChild("root");
  TGOutlineNode& site = top.AddChild("web");
  TGOutlineNode& ftp = top.AddChild("ftp");
};

TEST_F(Tree, RowsFollowTheNodes) {
  top.SetExpanded(false);
  // A node opened under a closed parent adds no rows yet, but it remembers its state: when the
  // parent opens, images and scripts appear at once. Their child "hidden" waits for FullExpand,
  // since images itself is closed.
  site.SetExpanded(true);
  site.GetChild(0).AddChild("hidden");
  EXPECT_EQ(Rows(), "root ");
  top.SetExpanded(true);
  top.Exchange(0, 1);
  EXPECT_EQ(Rows(), "root ftp web images scripts ");
  site.FullExpand();
  EXPECT_EQ(Rows(), "root ftp web images hidden scripts ");
  top.RemoveChild(site);
  EXPECT_EQ(Rows(), "root ftp ");
}

TEST_F(Tree, TheSelectionStaysOnItsNode) {
  user.Click("ftp");
  // Opening web puts two rows above ftp, which moves from row 2 to row 4; the selection has to
  // follow the node and not the row number.
  site.SetExpanded(true);
  EXPECT_EQ(tree.GetSelectedNode(), &ftp);
  user.Click("images");
  // Closing web hides the selected child, so the selection moves up to web. When web is removed it
  // passes to the sibling.
  site.SetExpanded(false);
  EXPECT_EQ(tree.GetSelectedNode(), &site);
  top.RemoveChild(site);
  EXPECT_EQ(tree.GetSelectedNode(), &ftp);
}

TEST_F(Tree, KeysAndClicksOpenAndCloseANode) {
  // The order matters. Web starts closed and each entry reverses the one before, so "-" finds it
  // open and "+" finds it closed. The first click also selects web, which the keys then act on.
  const std::function<void()> toggles[] = {
      [&] { ClickCell(1, 0); }, [&] { user.Press(Key::Left); },  [&] { user.Press(Key::Right); },
      [&] { user.Type("-"); },  [&] { user.Type("+"); },         [&] { user.Press(Key::Enter); },
      [&] { user.Type("*"); },  [&] { user.DoubleClick("web"); }};
  for (const auto& toggle : toggles) {
    const bool before = site.Expanded();
    toggle();
    EXPECT_NE(site.Expanded(), before) << &toggle - toggles;
  }
}

TEST_F(Tree, CheckImagesShowTheirStatesAndAClickCyclesThem) {
  tree.OnGetCheckResName = [](TGOutlineNode& node, int index) {
    return node.GetCheckState(index) == 1 ? "CHECKED" : "";
  };
  // The pixels drawn in cell `cell` of the site's row.
  const auto inked = [&](int cell) {
    const gui::Bitmap look = user.Look(tree);
    const gui::Rect row = tree.CellRect({0, 1});
    // The background is sampled near the row's right end, beyond the short text; every pixel of
    // another colour counts as drawn.
    const gui::Color paper = look.Pixel({row.right - 2, row.top + 1});
    int drawn = 0;
    for (int x = cell * 14; x < cell * 14 + 14; ++x) {
      for (int y = row.top; y < row.bottom; ++y) drawn += look.Pixel({row.left + x, y}) != paper;
    }
    return drawn;
  };
  EXPECT_GT(inked(1), 0) << "the text";
  // Checks 0 and 1 take cells 1 and 2 and push the text to the right. State 0 has an empty image
  // name, so both cells stay blank, and asking for check 2, which does not exist, gives -1.
  site.SetChecks(2, 2);
  EXPECT_EQ(site.GetCheckState(2), -1);
  EXPECT_EQ(inked(1) + inked(2), 0) << "the text moves on past two empty cells";

  const bool expanded = site.Expanded();
  ClickCell(1, 2);
  EXPECT_EQ(site.GetCheckState(1), 1);
  EXPECT_GT(inked(2), 0);
  ClickCell(1, 2);
  EXPECT_EQ(site.GetCheckState(1), 0) << "past the maximum it wraps";
  EXPECT_EQ(inked(2), 0);
  EXPECT_EQ(site.Expanded(), expanded);
  // 5 is no valid state here, so the check keeps its 0.
  site.SetCheckState(0, 5);
  EXPECT_EQ(site.GetCheckState(0), 0);
}

TEST_F(Tree, TheImageSizeSetsTheStepTheCellsAndTheLeastRowHeight) {
  const int height = tree.rowHeight();
  // A negative size is refused and leaves the default of 14.
  tree.SetImageSize(-1);
  EXPECT_EQ(tree.ImageSize(), 14);
  tree.SetImageSize(height + 10);
  EXPECT_EQ(tree.ImageSize(), height + 10);
  EXPECT_EQ(tree.rowHeight(), height + 10);
  const gui::Point plusCell = tree.CellRect({0, 1}).topLeft() + Point{(height + 10) / 2, 9};
  const bool expanded = site.Expanded();
  user.Click(tree, plusCell + Point{14, 0});
  EXPECT_EQ(site.Expanded(), expanded) << "still the wider plus cell";
  user.Click(tree, plusCell);
  EXPECT_NE(site.Expanded(), expanded);
  tree.SetImageSize(4);
  EXPECT_EQ(tree.rowHeight(), height + 10) << "the rows never shrink";
}

TEST_F(Tree, RenamingCommitsUnlessCancelledRefusedOrOvertaken) {
  // The handler reads the new text from the node, so the text is already set when it runs;
  // answering false brings the old one back.
  tree.OnRenamed = [](TGOutlineNode& node, bool& valid) { valid = node.Text() != "bad"; };
  const auto rename = [&](std::string_view text, const std::function<void()>& end) {
    tree.BeginRename();
    user.Type(text);
    end();
    return tree.CellText({0, 1});
  };
  user.Click("web");
  EXPECT_EQ(rename("new", [&] { user.Press(Key::Escape); }), "web");
  EXPECT_EQ(rename("bad", [&] { user.Press(Key::Enter); }), "web");
  // The minus goes into the editor instead of closing the node, and losing the focus commits just
  // as Enter does.
  EXPECT_EQ(rename("a-b", [&] { user.Click(other); }), "a-b");
  const auto removeThenCommit = [&] {
    // The node goes away during its own edit, so Enter has nothing left to rename. Row 1 is then
    // ftp, whose text must be untouched.
    top.RemoveChild(site);
    user.Press(Key::Enter);
  };
  EXPECT_EQ(rename("gone", removeThenCommit), "ftp");
}

TEST_F(Tree, ABulkChangeIsToldOnce) {
  int changes = 0;
  tree.OnChange = [&] { ++changes; };
  tree.SetUpdating(true);
  tree.Clear();
  tree.root().AddChild("only");
  // Painting in the middle of a bulk change has to cope with rows that have no node any more.
  user.Look(tree);  // with more rows than nodes
  tree.SetUpdating(false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Rows(), "only ");
}

}  // namespace
}  // namespace halvorn
