// The menu bar of a top-level window. Choosing an item sends WM_COMMAND with its id.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/window.h"

namespace gui {

// An item without text is a separator.
struct MenuItem {
  std::string text;
  int id = 0;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

void SetMenuBar(Window window, const std::vector<Menu>& menus);
// By position, from 0. False when there is no such item.
bool DeleteMenuItem(Window window, int menu, int item);

}  // namespace gui
