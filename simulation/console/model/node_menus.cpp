// The Action and View menus of every class of node.
#include <utility>

#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

using enum NodeAction;

MenuEntry Separator() {
  return {};
}

MenuEntry Item(Text caption, NodeAction action, bool enabled = true) {
  return {.caption = caption, .action = action, .enabled = enabled};
}

MenuEntry Disabled(Text caption) {
  return Item(caption, None, false);
}

MenuEntry Ticked(Text caption, NodeAction action, bool checked) {
  return {.caption = caption, .action = action, .checked = checked};
}

MenuEntry NewMenu(NodeMenu entries) {
  return {.caption = Text::MenuNew, .hasSubmenu = true, .submenu = std::move(entries)};
}

MenuEntry NewFolderMenu(bool folderAllowed) {
  return NewMenu({Item(Text::MenuFolder, NewFolder, folderAllowed),
                  Disabled(Text::MenuLinkToWebAddress), Disabled(Text::MenuGeneralControl),
                  Disabled(Text::MenuMonitoringControls)});
}

MenuEntry TaskMenu() {
  return {.caption = Text::MenuTask, .enabled = false, .hasSubmenu = true};
}

MenuEntry NewWindowItem() {
  return Item(Text::MenuNewWindow, NewWindow);
}

void Append(NodeMenu& menu, const NodeMenu& entries) {
  menu.insert(menu.end(), entries.begin(), entries.end());
}

NodeMenu AppendPaneMenuItems(const PaneSettings& panes, NodeMenu menu) {
  Append(menu, {Separator(), Ticked(Text::MenuScopePane, ToggleScopePane, panes.ScopePane),
                Ticked(Text::MenuDescriptionBar, ToggleDescriptionBar, panes.DescriptionBar)});
  return menu;
}

// The snap-in and its folders differ only in their first and last items.
NodeMenu FolderHolderMenu(MenuEntry first, const TConsoleNode& node) {
  return {std::move(first),          Separator(),
          NewFolderMenu(true),       TaskMenu(),
          NewWindowItem(),           Separator(),
          Disabled(Text::MenuCut),   Disabled(Text::MenuCopy),
          Disabled(Text::MenuPaste), Item(Text::MenuDelete, Delete, node.CanDelete())};
}

NodeMenu SiteStateItems(const TBaseGXRNode& site) {
  const bool running = site.HasState(Text::Running);
  const bool paused = site.HasState(Text::Paused);
  return {Item(Text::MenuStart, Start, !running),
          Item(Text::MenuStop, Stop, running || paused),
          {.caption = Text::MenuPause,
           .action = Pause,
           .enabled = running || paused,
           .checked = paused},
          Separator()};
}

// The part of a menu between "Browse" and "Delete".
NodeMenu ItemsOfKind(const TBaseGXRNode& node) {
  if (Is<TFileNode>(&node)) return {TaskMenu(), Separator()};
  NodeMenu menu;
  NodeMenu newItems;
  if (Is<TWwwAndFtpNode>(&node)) {
    menu = SiteStateItems(node);
    newItems.push_back(Item(Text::MenuSite, NewSite));
  }
  newItems.push_back(Item(Text::MenuVirtualDirectory, NewVirtualDirectory));
  Append(menu, {NewMenu(std::move(newItems)), TaskMenu(), NewWindowItem(), Separator()});
  return menu;
}

}  // namespace

NodeMenu TConsoleNode::BuildViewMenu(const PaneSettings& panes) const {
  return {Ticked(Text::MenuLarge, ViewLargeIcons, panes.ViewStyle == ViewStyle::LargeIcons),
          Ticked(Text::MenuSmall, ViewSmallIcons, panes.ViewStyle == ViewStyle::SmallIcons),
          Ticked(Text::MenuList, ViewList, panes.ViewStyle == ViewStyle::List),
          Ticked(Text::MenuDetail, ViewDetails, panes.ViewStyle == ViewStyle::Details)};
}

NodeMenu TConsoleRootNode::BuildActionMenu(const PaneSettings& panes) const {
  return AppendPaneMenuItems(panes, {NewFolderMenu(false), TaskMenu(), NewWindowItem(), Separator(),
                                     Disabled(Text::MenuRootPaste)});
}

NodeMenu TGXRNode::BuildActionMenu(const PaneSettings& panes) const {
  return AppendPaneMenuItems(panes, FolderHolderMenu(Item(Text::MenuConnect, Connect), *this));
}

NodeMenu TGXRFolder::BuildActionMenu(const PaneSettings& panes) const {
  NodeMenu menu = FolderHolderMenu(Disabled(Text::MenuOpenFolder), *this);
  menu.push_back(Item(Text::MenuRename, Rename));
  return AppendPaneMenuItems(panes, std::move(menu));
}

NodeMenu TComputerNode::BuildActionMenu(const PaneSettings& panes) const {
  NodeMenu menu = {
      Item(Text::MenuConnect, Connect),
      Item(Text::MenuDisconnect, Disconnect),
      Separator(),
      Disabled(Text::MenuBackup),
      Separator(),
      NewMenu({Item(Text::MenuFtpSite, NewFtpSite), Item(Text::MenuWebSite, NewWebSite)}),
      TaskMenu(),
      NewWindowItem(),
      Separator(),
      Disabled(Text::MenuRefresh),
      Separator(),
      Item(Text::MenuProperties, Properties),
  };
  return AppendPaneMenuItems(panes, std::move(menu));
}

NodeMenu TBaseGXRNode::BuildActionMenu(const PaneSettings& panes) const {
  NodeMenu menu;
  if (!Is<TFileNode>(this)) menu.push_back(Disabled(Text::MenuExplore));
  Append(menu, {Disabled(Text::MenuOpen), Disabled(Text::MenuBrowse), Separator()});
  Append(menu, ItemsOfKind(*this));
  if (CanDelete()) menu.push_back(Item(Text::MenuDelete, Delete));
  menu.push_back(Disabled(Text::MenuRefresh));
  if (CanRename()) menu.push_back(Item(Text::MenuRename, Rename));
  Append(menu, {Separator(), Item(Text::MenuProperties, Properties)});
  return AppendPaneMenuItems(panes, std::move(menu));
}

}  // namespace halvorn
