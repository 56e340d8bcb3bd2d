// Dialogs made from templates, and message boxes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/gui/message.h"
#include "platform/system/dialog_template.h"

namespace gui {

// Sends WM_INITDIALOG, then shows the dialog if its template is Visible. Empty when a control
// cannot be made. The caller's loop passes its messages to IsDialogMessage.
Window CreateDialog(const sys::DialogTemplate& layout, Window owner, WindowProcedure procedure);

// Runs a dialog, with its owner disabled, until EndDialog, and gives that result; nothing when it
// cannot be made. A dialog that is destroyed, or that meets WM_QUIT, gives kIdCancel.
std::optional<int> RunDialog(const sys::DialogTemplate& layout, Window owner,
                             WindowProcedure procedure);
// Hides the dialog at once; it is destroyed when control is back in RunDialog.
void EndDialog(Window dialog, int result);

// Handles a message for the dialog or one of its controls, with Tab, arrows, mnemonics, Enter and
// Esc doing their work. False, with nothing done, when the message is for some other window.
bool IsDialogMessage(Window dialog, Msg& message);

// Does what the dialog does for the key of a mnemonic, among `controls`: presses the first usable
// button, check box or radio button that marks it, or gives a label's or group box's to the tab
// stop after it. False, with nothing done, when none of them marks the key.
bool UseMnemonic(Window dialog, std::vector<Window> controls, const Msg& message);

// The button that Enter presses while no other has the focus.
void SetDefaultButton(Window dialog, int controlId);
// The dialog's next shown and enabled tab stop, going round; the first one for an empty `from`.
enum class Direction { Forward, Backward };
Window NextTabStop(Window dialog, Window from, Direction direction);
Rect DialogUnitsToPixels(Window dialog, sys::DialogBox box);

// A modal box with an OK button. It needs no resources and runs even with WM_QUIT queued.
void MessageBox(Window owner, std::string_view text, std::string_view caption,
                std::optional<StockIcon> icon = std::nullopt);

}  // namespace gui
