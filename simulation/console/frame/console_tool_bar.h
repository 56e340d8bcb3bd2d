// The tool bar of a console window: the two menu buttons and the two groups of tools.
#pragma once

#include <deque>
#include <functional>

#include "platform/forms/buttons.h"
#include "platform/forms/panels.h"
#include "simulation/console/model/node_menu.h"
#include "simulation/console/model/tool_buttons.h"
#include "simulation/controls/w95split.h"

namespace halvorn {

class ConsoleToolBar : public forms::Panel {
 public:
  ConsoleToolBar();

  void Show(const TCoolMenuContainer& groups);

  std::function<void(NodeAction)> onAction;
  // Told where on the screen the menu belongs.
  std::function<void(gui::Point)> onActionMenu;
  std::function<void(gui::Point)> onViewMenu;

 private:
  struct Band {
    TCoolSplitter grip;
    forms::Panel panel;
    std::deque<forms::ToolButton> buttons;
  };

  void Fill(Band& band, const auto& tools);
  template <class Tool>
  static void Show(Band& band, const TCoolButtonsContainer<Tool>& group);

  forms::Panel menus_;
  forms::ToolButton action_{{}, {}};
  forms::ToolButton view_{{}, {}};
  Band standard_;
  Band server_;
};

}  // namespace halvorn
