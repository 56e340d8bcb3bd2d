/*
 * Runs one console window: a tree of nodes, a pane with the contents of the chosen one, and a tool
 * bar and menus that act on the choice. SelectedNode is what commands apply to; it is set from the
 * tree through SelectNode or from the result pane through UpdateNodeMenus alone, so it can differ
 * from the tree's row. Tool buttons and menu entries both end in Run, which passes the action to
 * this window, the node or the dialogs. Changes to the pane settings take effect through
 * ApplyPaneSettings.
 */
#include "simulation/console/frame/node_form.h"

#include <algorithm>

#include "platform/system/format.h"
#include "simulation/console/model/server_nodes.h"
#include "simulation/controls/message_box.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr int kScopeWidth = 190;
constexpr int kLeastScopeWidth = 20;
constexpr int kGap = 2;

// Only Yes counts as consent; any other result of the box is a refusal.
bool Confirm(std::string_view question) {
  return Win95MessageBox(question, LoadString(Text::ToolCaption), MessageType::Confirmation,
                         kYesNo) == ModalResult::Yes;
}

// Casting to a reference throws std::bad_cast for any other kind of node, so a menu or tool must
// offer the actions that use this only on content nodes.
TBaseGXRNode& AsContent(TConsoleNode& node) {
  return dynamic_cast<TBaseGXRNode&>(node);
}

}  // namespace

TNodeForm::TNodeForm(ConsoleDialogs& dialogs)
    : TWin95Form({}, BorderStyle::Sizeable), dialogs_(dialogs) {
  Arrange();
  ConnectEvents();
  ApplyPaneSettings();
}

void TNodeForm::Arrange() {
  scopeBar_.SetContent(Row(scopeDescription_).Margin(kGap));
  scopePanel_.SetContent(Column(scopeBar_, GOutLine1).Spacing(kGap));
  scopePanel_.SetWidth(kScopeWidth);
  GOutLine1.SetName("Scope");
  PSplitter1.MinSize = kLeastScopeWidth;
  resultBar_.SetContent(Row(resultDescription_).Margin(kGap));
  resultPanel_.SetContent(Column(resultBar_, DetailForm).Spacing(kGap));
  body_.Dock(
      {{Align::Left, scopePanel_}, {Align::Left, PSplitter1}, {Align::Client, resultPanel_}});
  SetPadding(0);
  Dock({{Align::Top, toolBar_}, {Align::Client, body_}});
}

void TNodeForm::ConnectEvents() {
  GOutLine1.OnChange = [this] { SelectNode(); };
  // After a choice in the result pane the tree still has its old row, and a click on that row
  // changes nothing in the tree. This handler makes the tree's node the selected one again.
  GOutLine1.onClick = [this] {
    if (GOutLine1.selectedNode() != SelectedNode) SelectNode();
  };
  GOutLine1.onMouseDown = [this](const MouseEvent& event) { TreeMouseDown(event); };

  // Only the menus and tools follow a choice in the result pane; a full SelectNode would go back
  // to the tree's node and refill the pane.
  DetailForm.onChoose = [this](TConsoleNode& node) { UpdateNodeMenus(node); };
  DetailForm.onOpen = [this](TConsoleNode& node) { dialogs_.OpenPropertySheet(node); };
  DetailForm.onMenu = toolBar_.onActionMenu = [this](gui::Point at) { PopUpActionMenu(at); };
  toolBar_.onViewMenu = [this](gui::Point at) { PopUpViewMenu(at); };
  toolBar_.onAction = [this](NodeAction action) {
    if (SelectedNode) Run(action, *SelectedNode);
  };
}

void TNodeForm::SetRootNode(TConsoleNode& node) {
  // Set before the tree is filled, because SelectNode closes the window if it runs while there is
  // no root.
  rootNode_ = &node;
  GOutLine1.RefreshOutline(&node);
  ExpandToLevel(1);
}

void TNodeForm::TreeMouseDown(const MouseEvent& event) {
  if (event.button != MouseButton::Right) return;
  // A right click below the last row gives a negative row and keeps the current one.
  if (const int row = GOutLine1.RowAt(event.at); row >= 0) GOutLine1.SetRow(row);
  // Called even if the row did not change, since SelectedNode may still be a node from the result
  // pane, and the menu must belong to the tree's node.
  SelectNode();
  PopUpActionMenu(event.screen);
}

void TNodeForm::SelectNode() {
  if (!rootNode_) {
    DetailForm.SetNode(nullptr);
    return Close();
  }
  // With nothing selected the choice falls back to the first row, so that the dereference below
  // has a node.
  if (!GOutLine1.selectedNode()) GOutLine1.SetRow(0);
  TConsoleNode& node = *GOutLine1.selectedNode();
  SetCaption(LoadString(Text::ConsoleFileName) + " - " + GetNodePath(node));
  scopeDescription_.SetText(rootNode_->Name());
  resultDescription_.SetText(node.Name());
  DetailForm.SetNode(&node);
  // Row 0 is the window's root, which has no level above it here. This must precede
  // UpdateNodeMenus, which passes the button states to the tool bar.
  ButtonGroups.standard[StandardTool::UpOneLevel].enabled = GOutLine1.row() > 0;
  UpdateNodeMenus(node);
}

// The menus themselves are built as they open, so they are never out of date.
void TNodeForm::UpdateNodeMenus(TConsoleNode& node) {
  SelectedNode = &node;
  node.ShowToolButtons(ButtonGroups);
  toolBar_.Show(ButtonGroups);
}

void TNodeForm::ApplyPaneSettings() {
  ShowIf(panes_.ScopePane, scopePanel_, PSplitter1);
  ShowIf(panes_.DescriptionBar, scopeBar_, resultBar_);
  DetailForm.SetViewStyle(panes_.ViewStyle);
  ButtonGroups.standard[StandardTool::Scope].down = panes_.ScopePane;
  toolBar_.Show(ButtonGroups);
}

void TNodeForm::PopUpActionMenu(gui::Point at) {
  const NodeMenu entries = SelectedNode ? SelectedNode->BuildActionMenu(panes_) : NodeMenu();
  // Filled even when there are no entries, which clears what the panel held for an earlier node.
  FillMenu(ActionMenu, entries);
  if (!entries.empty()) ActionMenu.Popup(at);
}

void TNodeForm::PopUpViewMenu(gui::Point at) {
  if (!SelectedNode) return;
  FillMenu(ViewMenu, SelectedNode->BuildViewMenu(panes_));
  ViewMenu.Popup(at);
}

void TNodeForm::FillMenu(TVeskMenuPanel& panel, const NodeMenu& entries) {
  panel.Clear();
  for (const MenuEntry& entry : entries) {
    // An entry without a caption stands for a separator.
    if (!entry.caption) {
      panel.AddSeparator();
      continue;
    }
    TVeskMenuItem& item = panel.AddItem(LoadString(*entry.caption));
    // The action and node are copied as the menu is built, so the command acts on the node the
    // menu was opened for even if the selection moves, and does not depend on the entries, which
    // are local to the caller.
    item.OnClick = [this, action = entry.action, node = SelectedNode] {
      if (node) Run(action, *node);
    };
    item.SetEnabled(entry.enabled);
    item.Checked = entry.checked;
    // Each submenu is filled by the same method, to any depth, and its entries capture the same
    // node.
    if (entry.hasSubmenu) FillMenu(item.CreateSubmenuPanel(), entry.submenu);
  }
}

// There is no default case, so an action that is added without a case here does nothing.
void TNodeForm::Run(NodeAction action, TConsoleNode& node) {
  switch (action) {
    case NodeAction::None: return;
    case NodeAction::Connect: return Connect();
    case NodeAction::Disconnect: return Disconnect(node);
    case NodeAction::NewFolder: node.Add<TGXRFolder>(LoadString(Text::NewFolder)); return;
    case NodeAction::NewWebSite: return dialogs_.RunWizard(Wizard::WebSite, node);
    case NodeAction::NewFtpSite: return dialogs_.RunWizard(Wizard::FtpSite, node);
    case NodeAction::NewSite: return AsContent(node).NewSite(dialogs_);
    case NodeAction::NewVirtualDirectory: return AsContent(node).NewVirtualDirectory(dialogs_);
    case NodeAction::NewWindow: return Fire(onNewWindow, node);
    case NodeAction::Start: return AsContent(node).Start();
    case NodeAction::Stop: return AsContent(node).Stop();
    case NodeAction::Pause: return AsContent(node).Pause();
    case NodeAction::Delete: return Delete(node);
    case NodeAction::Rename: return Rename(node);
    case NodeAction::Properties: return dialogs_.OpenPropertySheet(node);
    case NodeAction::UpOneLevel: return UpOneLevel();
    case NodeAction::ToggleScopePane: return Toggle(panes_.ScopePane);
    case NodeAction::ToggleDescriptionBar: return Toggle(panes_.DescriptionBar);
    case NodeAction::ViewLargeIcons: return SetViewStyle(ViewStyle::LargeIcons);
    case NodeAction::ViewSmallIcons: return SetViewStyle(ViewStyle::SmallIcons);
    case NodeAction::ViewList: return SetViewStyle(ViewStyle::List);
    case NodeAction::ViewDetails: return SetViewStyle(ViewStyle::Details);
  }
}

// The reference is to a field of panes_, so flipping it changes the stored setting that
// ApplyPaneSettings then reads.
void TNodeForm::Toggle(bool& setting) {
  setting = !setting;
  ApplyPaneSettings();
}

void TNodeForm::SetViewStyle(ViewStyle style) {
  panes_.ViewStyle = style;
  ApplyPaneSettings();
}

void TNodeForm::UpOneLevel() {
  const TGOutlineNode* item = GOutLine1.GetSelectedNode();
  // Level 1 is the root of the tree and has no parent row to move to.
  if (!item || item->GetLevel() == 1) return;
  GOutLine1.SetRow(item->parent()->GetRow());
  // A hidden tree is not given the focus.
  if (panes_.ScopePane) GOutLine1.SetFocus();
  SelectNode();
}

// The node may have been chosen in the result pane, with the tree on its parent or hidden.
void TNodeForm::Rename(const TConsoleNode& node) {
  // A node without a row in this window's tree cannot be renamed here, as the name is edited in
  // the tree itself. That is also why a hidden scope pane is shown first.
  if (!GOutLine1.SelectRowOf(node)) return;
  if (!panes_.ScopePane) Toggle(panes_.ScopePane);
  SelectNode();
  GOutLine1.BeginRename();
}

void TNodeForm::Delete(TConsoleNode& node) {
  if (!Confirm(LoadString(Text::ConfirmDelete)) || !node.Parent()) return;
  // The row moves before the node is removed, while the rows still count as they did: row 5
  // becomes 4, and max keeps row 0 at 0.
  GOutLine1.SetRow(std::max(GOutLine1.row() - 1, 0));
  node.Parent()->RemoveChild(node);
}

void TNodeForm::Disconnect(TConsoleNode& node) {
  if (!Confirm(sys::Format(LoadString(Text::ConfirmDisconnect), node.Name()))) return;
  // The choice moves to the parent before the computer is disconnected, so the menus and tools no
  // longer refer to the computer. UpdateNodeMenus is called directly because the tree may already
  // be on the parent's row.
  if (node.Parent() && GOutLine1.SelectRowOf(*node.Parent())) UpdateNodeMenus(*node.Parent());
  dynamic_cast<TComputerNode&>(node).SetConnected(false);
}

void TNodeForm::Connect() {
  // The search starts at this window's root, so a window opened on a node that leads to no snap-in
  // does nothing.
  if (TGXRNode* snapin = FindSnapin(rootNode_)) dialogs_.ConnectToComputer(*snapin);
}

}  // namespace halvorn
