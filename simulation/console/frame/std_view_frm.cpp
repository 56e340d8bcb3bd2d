#include "simulation/console/frame/std_view_frm.h"

namespace halvorn {

TStdViewFrm::TStdViewFrm() {
  SetContent(grid_);
  grid_.SetName("Results");
  grid_.onClick = [this] {
    if (TConsoleNode* node = grid_.selectedNode()) forms::Fire(onChoose, *node);
  };
  grid_.onDoubleClick = [this] {
    if (TConsoleNode* node = grid_.selectedNode()) forms::Fire(onOpen, *node);
  };
  grid_.onMouseDown = [this](const forms::MouseEvent& event) { GridMouseDown(event); };
}

void TStdViewFrm::SetViewStyle(ViewStyle style) {
  switch (style) {
    case ViewStyle::LargeIcons: return grid_.SetGridView(gvLarge);
    case ViewStyle::SmallIcons: return grid_.SetGridView(gvSmall);
    case ViewStyle::List: return grid_.SetGridView(gvList);
    case ViewStyle::Details: return grid_.SetGridView(gvDetails);
  }
}

void TStdViewFrm::GridMouseDown(const forms::MouseEvent& event) {
  TConsoleNode* node = grid_.NodeUnder(event.at);
  if (event.button != forms::MouseButton::Right || !node) return;
  forms::Fire(onChoose, *node);
  forms::Fire(onMenu, event.screen);
}

}  // namespace halvorn
