// Exhibits: supporting material in windows of its own, beside the item.
#pragma once

#include <string_view>

#include "engine/common/failure.h"
#include "platform/gui/message.h"

namespace krv {

struct Driver;

// Brings the exhibit to the top when it is open already. Both fail fatally.
Status OpenExhibit(Driver& driver, std::string_view name);
// One of the current item's; the candidate chooses when there are several.
Status ChooseAndOpenExhibit(Driver& driver);

// For WM_CLOSEEXHIBIT. Ignores a window that is no open exhibit.
void CloseExhibitWindow(Driver& driver, gui::Window window);
void CloseAllExhibits(Driver& driver);

// From the item dialog through the exhibits, in the order of their opening, and back.
void CycleExhibitFocus(Driver& driver);

// For message loops: lets the exhibit that the message is meant for scroll by it or handle it as a
// dialog. False, with nothing done, when the message is no exhibit's.
bool IsExhibitMessage(Driver& driver, gui::Msg& message);

}  // namespace krv
