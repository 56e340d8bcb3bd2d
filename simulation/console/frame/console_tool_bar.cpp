/*
 * Builds two menu buttons and two bands of tools from constant tables, and reports clicks through
 * callbacks instead of acting on them. A button's place in its band doubles as its value in
 * StandardTool or ServerTool, and the Show methods rely on that to copy each tool's state to its
 * button. The buttons are created once, in the constructor; Show changes only how they look and
 * whether they respond.
 */
#include "simulation/console/frame/console_tool_bar.h"

#include <vector>

namespace halvorn {
namespace {

using namespace forms;

struct ToolDefinition {
  std::string_view picture;
  std::string_view hint;
  // Tools without an action still fire onAction, with None, which TNodeForm::Run ignores.
  NodeAction action = NodeAction::None;
};

// In the order of StandardTool and of ServerTool.
constexpr ToolDefinition kStandardTools[] = {
    {"Cut", "Cut"},
    {"Copy", "Copy"},
    {"Paste", "Paste"},
    {"Delete", "Delete", NodeAction::Delete},
    {"Properties", "Properties", NodeAction::Properties},
    {"UpOneLevel", "Up one level", NodeAction::UpOneLevel},
    {"Scope", "Hide / Show Scope", NodeAction::ToggleScopePane},
};
constexpr ToolDefinition kServerTools[] = {
    {"AddComputer", "Add a computer to the list", NodeAction::Connect},
    {"Start", "Start item", NodeAction::Start},
    {"Stop", "Stop item", NodeAction::Stop},
    {"Pause", "Pause item", NodeAction::Pause},
    {"KeyManager", "Key Manager"},
    {"PerformanceMonitor", "Performance Monitor"},
    {"EventViewer", "Event Viewer", NodeAction::Delete},
    {"ServerManager", "Server Manager"},
};
// Show indexes the groups by button number, so a table longer than its enumeration would read past
// the last tool. Only the length is checked here, not the order.
static_assert(std::size(kStandardTools) == static_cast<size_t>(StandardTool::Count));
static_assert(std::size(kServerTools) == static_cast<size_t>(ServerTool::Count));

gui::Point Under(const Control& control) {
  return control.ToScreen({0, control.size().height});
}

}  // namespace

void ConsoleToolBar::Fill(Band& band, const auto& tools) {
  std::vector<Item> row;
  for (const ToolDefinition& tool : tools) {
    // Capturing the tool by reference works because the tables have static storage; a table local
    // to a function would be gone by the first click. onAction is read at the click, so it may be
    // assigned after construction.
    const auto click = [this, &tool] { Fire(onAction, tool.action); };
    // A deque leaves its elements in place as it grows at the end, so references to earlier
    // buttons stay valid.
    row.emplace_back(band.buttons.emplace_back(tool.picture, tool.hint, click));
  }
  row.push_back(Spring());
  band.panel.SetContent(Item(Item::Kind::Row, std::move(row)).Spacing(0));
}

ConsoleToolBar::ConsoleToolBar() : Panel(Bevel::Etched) {
  action_.SetCaption("Action");
  action_.onClick = [this] { Fire(onActionMenu, Under(action_)); };
  view_.SetCaption("View");
  view_.onClick = [this] { Fire(onViewMenu, Under(view_)); };
  menus_.SetContent(Row(action_, view_, Spring()).Spacing(0));
  Fill(standard_, kStandardTools);
  Fill(server_, kServerTools);
  Dock({{Align::Left, menus_},
        {Align::Left, standard_.grip},
        {Align::Left, standard_.panel},
        {Align::Left, server_.grip},
        {Align::Client, server_.panel}});
}

template <class Tool>
void ConsoleToolBar::Show(Band& band, const TCoolButtonsContainer<Tool>& group) {
  // The grip goes with its panel, so a hidden group leaves no handle behind.
  ShowIf(group.visible(), band.grip, band.panel);
  for (size_t i = 0; i < band.buttons.size(); ++i) {
    const ToolState& state = group[static_cast<Tool>(i)];
    band.buttons[i].SetVisible(state.visible);
    band.buttons[i].SetEnabled(state.enabled);
    band.buttons[i].SetDown(state.down);
  }
}

void ConsoleToolBar::Show(const TCoolMenuContainer& groups) {
  Show(standard_, groups.standard);
  Show(server_, groups.server);
}

}  // namespace halvorn
