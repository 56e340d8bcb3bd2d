/*
 * Exercises the node tree itself: finding nodes by path, telling views about changes, copying
 * nodes, and the columns, menus, tool buttons and file paths that nodes supply. The tests act on
 * the sample server from the fixture or on small trees built on the spot, then compare the state
 * as text or as node pointers. RecordingView keeps the order of notifications, and Describe turns
 * a whole menu into one string, so an expected menu can be read in one line.
 */
#include "simulation/console/model/default_server.h"
#include "simulation/console/model/file_system.h"
#include "tests/simulation/console/model/model_test.h"

namespace halvorn {
namespace {

using testing::ElementsAre;
using Nodes = ModelTest;

// Keeps the pointers without owning them. A null entry is how a view learns that its node has
// gone.
struct RecordingView : NodeView {
  void RefreshOutline(TConsoleNode* node) override { told.push_back(node); }
  std::vector<TConsoleNode*> told;
};

// A disabled item is in brackets, a ticked one has a star, and a sub-menu is in braces.
std::string Describe(const NodeMenu& menu) {
  std::string text;
  for (const MenuEntry& entry : menu) {
    // An entry without a caption is a separator.
    std::string item = entry.caption ? LoadString(*entry.caption) : "-";
    if (!entry.enabled) item = '(' + item + ')';
    if (entry.checked) item += '*';
    if (entry.hasSubmenu) item += '{' + Describe(entry.submenu) + '}';
    text += (text.empty() ? "" : "|") + item;
  }
  return text;
}

TEST_F(Nodes, PathsMatchInAnyCaseAndTryEveryNamesake) {
  TGXRFolder top;
  top.SetName("Top");
  // This Twin has no children, so finding Leaf means going back from the first match to try the
  // second.
  auto& first = top.Add<TGXRFolder>("Twin");
  auto& leaf = top.Add<TGXRFolder>("Twin").Add<TGXRFolder>("Leaf");
  EXPECT_EQ(FindNodeByPath("top", top), &top);
  EXPECT_EQ(FindNodeByPath(R"(TOP\twin\)", top), &first);
  EXPECT_EQ(FindNodeByPath(R"(Top\Twin\leaf)", top), &leaf);
  // A path has to begin with the name of the node the search starts from.
  EXPECT_EQ(FindNodeByPath(R"(Twin\Leaf)", top), nullptr);
  EXPECT_EQ(GetNodePath(leaf), R"(Top\Twin\Leaf)");
  // With "Top\" in front the path would be 304 characters long; it is cut to 255.
  first.SetName(std::string(300, 'x'));
  EXPECT_EQ(GetNodePath(first).size(), 255u);
}

TEST_F(Nodes, ViewsHearOfLiveChangesBelowThemAndOfTheirNodesEnd) {
  RecordingView above;
  RecordingView onSite;
  root_.AddView(above);
  web_.AddView(onSite);
  web_.Stop();
  ftp_.SetName("Files");
  // A view is told of the node it was added to, not of the descendant that changed: stopping one
  // site and renaming the other both report the root.
  EXPECT_THAT(above.told, ElementsAre(&root_, &root_));

  TWWWNode workingCopy;
  // A copy that is not live may borrow a parent, and so know its surroundings, without its changes
  // reaching the views there. The total of 3 below comes from the added snap-in alone.
  workingCopy.SetLive(false);
  workingCopy.BorrowParent(&computer_);
  workingCopy.SetName("Unseen");
  AddServerSnapin(root_);
  EXPECT_EQ(above.told.size(), 3u);

  onSite.told.clear();
  const NodeRef file = &Find(R"(Default Web Site\Default.htm)");
  // From here on web_ refers to a removed node and must not be used. The file below it went too,
  // which empties the NodeRef.
  computer_.RemoveChild(web_);
  EXPECT_THAT(onSite.told, ElementsAre(nullptr));
  EXPECT_EQ(file.get(), nullptr);
  // The view is a local and the root belongs to the fixture, which outlives it. onSite needs no
  // such call, since its node is gone.
  root_.RemoveView(above);
}

TEST_F(Nodes, AssignCopiesWhatBothClassesHave) {
  web_.HostHeader = "kept";
  // The result is false because the classes differ, yet the members they share, such as the name
  // and the port, are copied.
  EXPECT_FALSE(web_.Assign(ftp_));
  EXPECT_EQ(web_.Name(), "Default FTP Site");
  EXPECT_EQ(web_.TCPPort, "21");
  EXPECT_EQ(web_.HostHeader, "kept");

  TComputerNode copy;
  computer_.SetConnected(false);
  EXPECT_TRUE(copy.Assign(computer_));
  EXPECT_FALSE(copy.ShowInTree());
  EXPECT_EQ(copy.Users.back().Name, "FAZD_ZG8");
  EXPECT_EQ(copy.MasterWWW.ErrorCodes.at(18), "404");
  EXPECT_EQ(copy.MasterWWW.ErrorContents.at(18), R"("Not Found")");
  EXPECT_EQ(copy.GetChildCount(), 0u);
}

TEST_F(Nodes, CopiedChildrenKeepTheirNamesAndTakeTheTargetsSettings) {
  TWWWNode site;
  site.WriteAccess = true;
  CopyChildren(web_, site);
  // The new site was given no name, so the path starts with the backslash.
  const auto* file = dynamic_cast<TFileNode*>(FindNodeByPath(R"(\News\Today.htm)", site));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->WriteAccess);
  EXPECT_FALSE(file->ReadAccess);
}

TEST_F(Nodes, EachParentChoosesTheColumnsOfItsChildren) {
  const auto row = [](const TConsoleNode& node) {
    std::string text;
    // The parent decides on captions and fields and the node supplies the texts, so a node without
    // a parent cannot be passed.
    for (size_t i = 0; i < node.Parent()->GetColumnCount(); ++i) {
      text += node.Parent()->GetColumnCaption(i) + '=' +
              node.GetFieldText(node.Parent()->GetColumnField(i)) + ';';
    }
    return text;
  };
  EXPECT_EQ(row(root_.GetChild(0)), "Name=Telvarin;Type=Snapin;");
  EXPECT_EQ(row(computer_), "Computer=*Local Computer*;Local=Yes;Connection Type=TCP/IP;Status=;");
  EXPECT_EQ(row(Find("Intranet")),
            "Description=Intranet;State=Running;Host Header Name=intranet.yendra.example;"
            "IP Address=192.0.2.20;TCP/IP=8080;Status=;");
  EXPECT_EQ(row(ftp_.GetChild(0)), R"(Name=Catalog;Path=D:\Yendra Inc.\Catalog;Status=;)");
}

TEST_F(Nodes, ActionMenus) {
  const std::string others =
      "(&Link to Web Address..)|(&General Control...)|(&Monitoring Controls...)}|";
  const std::string window = "(&Task){}|New &window from here|-|";
  const std::string clipboard = "(Cu&t)|(&Copy)|(&Paste)|&Delete";
  const std::string content = "(Explore)|(Open)|(Browse)|-|";
  // Pausing first gives the Pause item its star and leaves both Start and Stop enabled.
  web_.Pause();
  const std::pair<const TConsoleNode&, std::string> cases[] = {
      {root_, "&New{(&Folder...)|" + others + window + "(&Paste)"},
      {root_.GetChild(0), "&Connect|-|&New{&Folder...|" + others + window + clipboard},
      {root_.GetChild(0).Add<TGXRFolder>(""),
       "(&Open)|-|&New{&Folder...|" + others + window + clipboard + "|Rena&me"},
      {computer_,
       "&Connect|Disconnect|-|(Backup/Restore Configuration)|-|&New{FTP Site|Web Site}|" + window +
           "(Re&fresh)|-|Prope&rties"},
      {web_, content + "Start|Stop|Pause*|-|&New{Site|Virtual Directory}|" + window +
                 "&Delete|(Re&fresh)|Rena&me|-|Prope&rties"},
      {Find(R"(Default Web Site\News)"),
       content + "&New{Virtual Directory}|" + window + "(Re&fresh)|-|Prope&rties"},
      {Find(R"(Default Web Site\Default.htm)"),
       "(Open)|(Browse)|-|(&Task){}|-|(Re&fresh)|-|Prope&rties"},
  };
  for (const auto& [node, items] : cases) {
    EXPECT_EQ(Describe(node.BuildActionMenu({.DescriptionBar = false})),
              items + "|-|S&cope Pane*|Description &Bar");
  }
  EXPECT_EQ(Describe(root_.BuildViewMenu({})), "Lar&ge|&Small|&List|&Detail*");
}

TEST_F(Nodes, TheServerToolsFollowASitesState) {
  TCoolMenuContainer groups;
  const auto startStopPauseDown = [&] {
    web_.ShowToolButtons(groups);
    using enum ServerTool;
    return std::vector{groups.server[Start].enabled, groups.server[Stop].enabled,
                       groups.server[Pause].enabled, groups.server[Pause].down};
  };
  web_.Pause();
  EXPECT_THAT(startStopPauseDown(), ElementsAre(true, true, true, true));
  // A second Pause resumes the site, so the button is up again and Start is disabled.
  web_.Pause();
  EXPECT_THAT(startStopPauseDown(), ElementsAre(false, true, true, false));
  web_.Stop();
  EXPECT_THAT(startStopPauseDown(), ElementsAre(true, false, false, false));
  web_.State = "Unknown";
  EXPECT_THAT(startStopPauseDown(), ElementsAre(false, false, false, false));
  EXPECT_TRUE(groups.server[ServerTool::EventViewer].enabled);
}

TEST_F(Nodes, EmulatedPathsStartAtTheDrive) {
  TConsoleNode& computer = scenario_.fileSystem().GetChild(0);
  const TConsoleNode& documents = computer.GetChild(1).GetChild(0);
  EXPECT_EQ(GetItemPath(computer.GetChild(0)), R"(A:\)");
  EXPECT_EQ(GetItemPath(documents), R"(C:\My Documents\)");
  // A disk without a drive letter starts the path with its name, and a colon in a folder's name
  // does not start it afresh.
  EXPECT_EQ(GetItemPath(computer.Add<THardDisk>("Spare").Add<TDirNode>("a:b")), R"(Spare\a:b\)");
  EXPECT_EQ(GetItemPath(computer), R"(Desktop\My Computer\)");
  EXPECT_EQ(GetFilePath(documents.GetChild(0)), R"(C:\My Documents\Default.htm)");
}

}  // namespace
}  // namespace halvorn
