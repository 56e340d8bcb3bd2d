// The private messages of the item display window and the windows inside displays.
#pragma once

#include "engine/common/alert.h"
#include "platform/gui/message.h"

namespace krv {

// Posted to the item display window, so that the alert comes after the mouse has been handled.
inline constexpr gui::MessageId WM_SHOWALERT = gui::UserMessage(1002);
struct PostedAlert {
  Message message;
  HelpContext help;
};
inline constexpr PostedAlert kAnswerLockedAlert{Message::CannotChangeAnswer, HelpContext{127}};

// A question to a window that may scroll: gui::Point, the content's pixel at its top left.
inline constexpr gui::MessageId WM_GETSCROLLORIGIN = gui::UserMessage(1004);

inline gui::Point ScrollOriginOf(gui::Window window) {
  gui::Msg question{window, WM_GETSCROLLORIGIN, gui::Point()};
  window.Send(question);
  return question.As<gui::Point>();
}

}  // namespace krv
