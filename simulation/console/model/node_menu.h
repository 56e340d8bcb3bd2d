// The menus that a node asks its console window to show.
#pragma once

#include <optional>
#include <vector>

#include "resources/simulation/text.h"

namespace halvorn {

enum class ViewStyle { LargeIcons, SmallIcons, List, Details };

// What a menu item or a tool button does, to the node that it was set up for or to its window.
enum class NodeAction {
  None,
  Connect,
  Disconnect,
  NewFolder,
  NewWebSite,
  NewFtpSite,
  NewSite,
  NewVirtualDirectory,
  NewWindow,
  Start,
  Stop,
  Pause,
  Delete,
  Rename,
  Properties,
  UpOneLevel,
  ToggleScopePane,
  ToggleDescriptionBar,
  ViewLargeIcons,
  ViewSmallIcons,
  ViewList,
  ViewDetails,
};

struct MenuEntry {
  std::optional<Text> caption;  // a separator has none
  NodeAction action = NodeAction::None;
  bool enabled = true;
  bool checked = false;
  bool hasSubmenu = false;  // which may be empty
  std::vector<MenuEntry> submenu;
};
using NodeMenu = std::vector<MenuEntry>;

// How a console window is set up; its menus tick the items that say so.
struct PaneSettings {
  bool ScopePane = true;
  bool DescriptionBar = true;
  halvorn::ViewStyle ViewStyle = ViewStyle::Details;
};

}  // namespace halvorn
