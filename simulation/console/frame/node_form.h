// A console window: a scope tree, the result pane of the selected node, and its menus and tools.
#pragma once

#include <functional>

#include "simulation/console/frame/console_tool_bar.h"
#include "simulation/console/frame/std_view_frm.h"
#include "simulation/console/model/console_dialogs.h"
#include "simulation/console/views/node_outline.h"
#include "simulation/controls/w95frm.h"

namespace halvorn {

// It closes when the node that it was opened on is destroyed.
class TNodeForm : public TWin95Form {
 public:
  explicit TNodeForm(ConsoleDialogs& dialogs);

  void SetRootNode(TConsoleNode& node);
  TConsoleNode* RootNode() const { return rootNode_; }
  // The top item has level 1.
  void ExpandToLevel(int level) { GOutLine1.ExpandToLevel(level); }

  std::function<void(TConsoleNode&)> onNewWindow;

 private:
  void Arrange();
  void ConnectEvents();
  void TreeMouseDown(const forms::MouseEvent& event);
  void SelectNode();
  void UpdateNodeMenus(TConsoleNode& node);
  void ApplyPaneSettings();

  void PopUpActionMenu(gui::Point at);
  void PopUpViewMenu(gui::Point at);
  void FillMenu(TVeskMenuPanel& panel, const NodeMenu& entries);

  void Run(NodeAction action, TConsoleNode& node);
  void Toggle(bool& setting);
  void SetViewStyle(ViewStyle style);
  void UpOneLevel();
  void Rename(const TConsoleNode& node);
  void Delete(TConsoleNode& node);
  void Disconnect(TConsoleNode& node);
  void Connect();

  ConsoleDialogs& dialogs_;
  NodeRef rootNode_;
  // Whose menus and tools are shown: the tree's selected node, or one clicked in the result pane.
  NodeRef SelectedNode;
  PaneSettings panes_;
  TCoolMenuContainer ButtonGroups;

  ConsoleToolBar toolBar_;
  forms::Panel body_;
  forms::Panel scopePanel_;
  forms::Panel scopeBar_{forms::Bevel::Lowered};
  forms::Label scopeDescription_;
  NodeOutline GOutLine1;
  TVeskSplitter PSplitter1;
  forms::Panel resultPanel_;
  forms::Panel resultBar_{forms::Bevel::Lowered};
  forms::Label resultDescription_;
  TStdViewFrm DetailForm;
  TVeskMenuPanel ActionMenu;
  TVeskMenuPanel ViewMenu;
};

}  // namespace halvorn
