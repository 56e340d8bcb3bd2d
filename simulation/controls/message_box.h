// The simulation's message box.
#pragma once

#include <memory>
#include <string_view>

#include "platform/forms/dialogs.h"
#include "simulation/controls/w95frm.h"

namespace halvorn {

// The text is a label named "Message".
std::unique_ptr<TWin95Form> CreateWin95MessageDialog(std::string_view message,
                                                     std::string_view caption,
                                                     forms::MessageType type,
                                                     forms::MessageButtons buttons);

forms::ModalResult Win95MessageBox(std::string_view message, std::string_view caption,
                                   forms::MessageType type,
                                   forms::MessageButtons buttons = forms::MessageButton::Ok);

}  // namespace halvorn
