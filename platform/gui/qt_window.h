// Where this layer's windows and keys meet the toolkit's, for the platform code that uses both.
#pragma once

#include <Qt>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/gui/message.h"

class QKeyEvent;
class QWidget;

namespace gui {

// The outermost widget, which for a top-level window is the one that the window manager sees. Null
// when the window is gone.
QWidget* WidgetOf(Window window);
// The innermost window that the widget is part of; empty for a widget of someone else's.
Window WindowOf(const QWidget* widget);

// Key::None and Qt::Key_unknown for a key that the other side has no code for.
Key KeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = {});
Qt::Key ToQt(Key key);
Modifiers FromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQt(Modifiers modifiers);
KeyEvent FromQt(const QKeyEvent& event);

// For a stand-in user. The handler is called in place of each wait, and says whether it has done
// something; if not, the wait takes place.
void SetIdleHandler(std::function<bool()> handler);
// By sys::TickCount; nothing while no timer runs.
std::optional<std::chrono::milliseconds> TimeToNextTimer();

}  // namespace gui
