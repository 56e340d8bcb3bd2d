// The help viewer. A help file is text: each topic is a line "# <context number> <title>" and then
// its paragraphs, parted by blank lines. The first topic is the contents.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/window.h"

namespace gui {

// Shows the topic, or the contents, in the program's one help window, which stays above its other
// windows and works while a modal dialog is open. A context that the file lacks shows the contents.
// False, after telling the user, when the file cannot be read.
bool ShowHelp(Window owner, std::string_view file, std::optional<int> context);
// The topic that the viewer's Contents button shows.
void SetHelpContents(int context);
void CloseHelp();
bool IsHelpWindow(Window window);

}  // namespace gui
