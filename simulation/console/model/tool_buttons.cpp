// How every class of node arranges the tool buttons.
#include "simulation/console/model/tool_buttons.h"

#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

using enum StandardTool;

void ShowIdleServerGroup(TCoolButtonsContainer<ServerTool>& server) {
  server.ShowGroup();
  server.Enable({ServerTool::Start, ServerTool::Stop, ServerTool::Pause}, false);
  server[ServerTool::Pause].down = false;
}

}  // namespace

void TStandardViewNode::ShowToolButtons(TCoolMenuContainer& groups) const {
  ShowIdleServerGroup(groups.server);
  groups.standard.Show({Cut, Copy, Paste}, false);
  groups.standard.Show({Delete, Properties, UpOneLevel}, true);
  groups.standard.Enable({Properties, UpOneLevel}, true);
  groups.standard[Delete].enabled = CanDelete();
}

void TConsoleRootNode::ShowToolButtons(TCoolMenuContainer& groups) const {
  groups.server.HideGroup();
  groups.standard.Show({Paste, UpOneLevel}, true);
  groups.standard.Show({Cut, Copy, Delete, Properties}, false);
}

void TGXRNode::ShowToolButtons(TCoolMenuContainer& groups) const {
  ShowIdleServerGroup(groups.server);
  groups.standard.Show({Cut, Copy, Paste, Delete, Properties, UpOneLevel}, true);
  groups.standard[Properties].enabled = false;
}

void TGXRFolder::ShowToolButtons(TCoolMenuContainer& groups) const {
  TStandardViewNode::ShowToolButtons(groups);
  groups.server.HideGroup();
}

void TBaseGXRNode::ShowToolButtons(TCoolMenuContainer& groups) const {
  TStandardViewNode::ShowToolButtons(groups);
  const bool paused = HasState(Text::Paused);
  groups.server[ServerTool::Start].enabled = paused || HasState(Text::Stopped);
  groups.server.Enable({ServerTool::Stop, ServerTool::Pause}, paused || HasState(Text::Running));
  groups.server[ServerTool::Pause].down = paused;
}

}  // namespace halvorn
