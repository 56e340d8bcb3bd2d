// The state of a console window's tool buttons, which its selected node arranges.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace halvorn {

enum class StandardTool { Cut, Copy, Paste, Delete, Properties, UpOneLevel, Scope, Count };
enum class ServerTool {
  AddComputer,
  Start,
  Stop,
  Pause,
  KeyManager,
  PerformanceMonitor,
  EventViewer,
  ServerManager,
  Count,
};

struct ToolState {
  bool visible = true;
  bool enabled = false;
  bool down = false;
};

// One group of buttons. What a node leaves alone stays as the node before it had it.
template <class Tool>
class TCoolButtonsContainer {
 public:
  explicit TCoolButtonsContainer(std::initializer_list<Tool> enabled) { Enable(enabled, true); }

  bool visible() const { return visible_; }
  void ShowGroup() { visible_ = true; }
  void HideGroup() { visible_ = false; }

  ToolState& operator[](Tool tool) { return tools_[static_cast<size_t>(tool)]; }
  const ToolState& operator[](Tool tool) const { return tools_[static_cast<size_t>(tool)]; }
  void Show(std::initializer_list<Tool> tools, bool visible) {
    for (const Tool tool : tools) (*this)[tool].visible = visible;
  }
  void Enable(std::initializer_list<Tool> tools, bool enabled) {
    for (const Tool tool : tools) (*this)[tool].enabled = enabled;
  }

 private:
  bool visible_ = true;
  std::array<ToolState, static_cast<size_t>(Tool::Count)> tools_;
};

struct TCoolMenuContainer {
  TCoolButtonsContainer<StandardTool> standard{StandardTool::Delete, StandardTool::Properties,
                                               StandardTool::UpOneLevel, StandardTool::Scope};
  TCoolButtonsContainer<ServerTool> server{ServerTool::AddComputer, ServerTool::EventViewer};
};

}  // namespace halvorn
