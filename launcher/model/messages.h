// The launcher's alerts, none of which has a help topic.
#pragma once

#include "engine/common/alert.h"
#include "resources/launcher/launcher_resources.h"

namespace brelvak {

using krv::AlertAnswer;
using krv::AlertButtons;
using krv::AlertIcon;

template <class... Arguments>
AlertAnswer Tell(krv::AlertStyle style, Text text, const Arguments&... arguments) {
  return krv::ShowAlert(style, krv::kNoHelp, text, arguments...);
}

// With OK and Cancel; true for OK.
template <class... Arguments>
bool GoesOn(AlertIcon icon, Text text, const Arguments&... arguments) {
  return Tell({icon, AlertButtons::OkCancel}, text, arguments...) == AlertAnswer::Ok;
}

inline bool Confirms(Text question) {
  return Tell({AlertIcon::Question, AlertButtons::YesNoCancel}, question) == AlertAnswer::Yes;
}

}  // namespace brelvak
