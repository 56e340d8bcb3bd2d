/*
 * Builds a window's menu bar from plain descriptions, posting WM_COMMAND when an item is chosen,
 * and deletes items by position.
 */
#include "platform/gui/menu.h"

#include <QMenuBar>

#include "platform/gui/qt_top_level.h"

namespace gui {
namespace {

void AddItem(QMenu& menu, const MenuItem& item, Window window) {
  if (item.text.empty()) {
    menu.addSeparator();
    return;
  }
  // The handle and id are captured by value, as the action outlives these arguments.
  menu.addAction(ToQt(item.text), [window, id = item.id] { window.Post(WM_COMMAND, Command{id}); });
}

}  // namespace

void SetMenuBar(Window window, const std::vector<Menu>& menus) {
  const auto peer = Find<TopLevelPeer>(window);
  if (!peer) return;
  QMenuBar* bar = menus.empty() ? nullptr : new QMenuBar;
  for (const Menu& menu : menus) {
    bar->setNativeMenuBar(false);
    QMenu* dropDown = bar->addMenu(ToQt(menu.title));
    for (const MenuItem& item : menu.items) AddItem(*dropDown, item, window);
  }
  peer->SetMenuBar(bar);
}

bool DeleteMenuItem(Window window, int menu, int item) {
  const auto peer = Find<TopLevelPeer>(window);
  const QAction* title = peer && peer->menuBar() ? peer->menuBar()->actions().value(menu) : nullptr;
  // A position out of range gives null, and separators count as positions. Deleting the action
  // also takes it out of its menu.
  QAction* action = title ? title->menu()->actions().value(item) : nullptr;
  delete action;
  return action != nullptr;
}

}  // namespace gui
