// The standard message and file dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/buttons.h"
#include "platform/system/flags.h"

namespace forms {

enum class MessageType { Warning, Error, Information, Confirmation, Custom };

enum class MessageButton : uint16_t {
  Yes = 1 << 0,
  No = 1 << 1,
  Ok = 1 << 2,
  Cancel = 1 << 3,
  Abort = 1 << 4,
  Retry = 1 << 5,
  Ignore = 1 << 6,
  All = 1 << 7,
  Help = 1 << 8,
};
using MessageButtons = sys::Flags<MessageButton>;
inline constexpr MessageButtons kYesNo{MessageButton::Yes, MessageButton::No};

// Empty for Custom.
gui::Bitmap MessageIcon(MessageType type);

// A text with an OK button, captioned "Warning", "Error", "Information" or "Confirm". The text is a
// label named "Message".
void MessageDialog(std::string_view text, MessageType type);

struct FileDialog {
  std::string title;
  std::string filter;  // descriptions and masks in turn: "Texts|*.txt|All Files|*.*"
  std::string defaultExtension;

  // The chosen file; nothing when the user cancels.
  std::optional<std::string> AskOpen() const;
  std::optional<std::string> AskSave() const;
};

}  // namespace forms
