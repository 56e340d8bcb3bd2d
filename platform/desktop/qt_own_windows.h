// This program's top-level windows as other tasks see them: the GUI layer's, and plain widgets.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/task_window.h"

namespace desktop::own {

// These do what their namesakes in task_window.h promise. The list leaves the task out.
std::vector<TaskWindow> TopWindows();
gui::Rect MoveWindow(uint32_t id, const gui::Rect& bounds);
void ActivateWindow(uint32_t id);
void CloseWindow(uint32_t id);
bool DeleteMenuItem(uint32_t id, int menu, int item);

}  // namespace desktop::own
