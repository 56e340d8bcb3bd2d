// The standard controls, as the rest of the layer sees them.
#pragma once

#include "platform/gui/qt_peer.h"

namespace gui {

// Null for a class that is not a standard control's.
std::shared_ptr<Peer> MakeStandardControl(const WindowOptions& options);
bool IsStandardClass(std::string_view className);

std::shared_ptr<Peer> MakePushButton(const WindowOptions& options);
std::shared_ptr<Peer> MakeCheckBox(const WindowOptions& options);
std::shared_ptr<Peer> MakeRadioButton(const WindowOptions& options);
std::shared_ptr<Peer> MakeEdit(const WindowOptions& options);
std::shared_ptr<Peer> MakeListBox(const WindowOptions& options);
std::shared_ptr<Peer> MakeComboBox(const WindowOptions& options);

bool IsOfClass(Window window, std::string_view className);
// Whether the key is the character that the caption marks with '&'.
bool IsMnemonic(const KeyEvent& key, const QString& caption);
// The control's siblings from the last with Style::Group up to the next, itself included.
std::vector<Window> GroupOf(Window control);

// Does at once what a click on a button, check box or radio button does.
void ClickButton(Window button);
// The button that Enter would press; empty when there is none.
Window DefaultButton(Window dialog);
// Gives that button, and no other, the heavy border.
void ShowDefaultButton(Window dialog);

}  // namespace gui
